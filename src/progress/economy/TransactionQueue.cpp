/*
 * Keeps a ledger whose balance is the sum of its entries, and which can be merged with another
 * ledger without booking an ID twice. ResolveTransactions takes over the IDs that this ledger
 * lacks. CollapseTransactions shortens it by folding equal earnings into one group for each
 * amount, and a group keeps the IDs it absorbed so that they are still recognised. GetIsSound
 * checks these rules, and Repaired restores them by merging the ledger into an empty one.
 */
#include "progress/economy/TransactionQueue.h"

#include "core/Numbers.h"
#include "core/Record.h"

#include <unordered_set>

namespace glyph {
namespace {

const KnownPlainType<TransactionQueue> KNOWN_QUEUE("TransactionQueue");

const KnownType<IntTransaction> KNOWN_PLAIN("IntTransaction");
const KnownType<CollapsedIntTransaction> KNOWN_COLLAPSED("CollapsedIntTransaction");

// Null for an entry that is not a group. The pointer is borrowed, and the entry still owns the
// group.
CollapsedIntTransaction* AsGroup(const std::shared_ptr<Transaction>& entry) {
    return dynamic_cast<CollapsedIntTransaction*>(entry.get());
}

// Spending stays as single entries, and a group must not be folded into another group.
bool GetIsPlainEarning(const std::shared_ptr<Transaction>& entry) {
    return entry->GetValue() > 0 && !AsGroup(entry);
}

} // namespace

IntTransaction::IntTransaction(int value, std::string id) : m_value(value) {
    m_id = std::move(id);
}

void IntTransaction::Describe(RecordTable<IntTransaction>& table) {
    table.Field("m_value", &IntTransaction::m_value).Field("m_id", &IntTransaction::m_id);
}

// A group starts at 0 and grows by its base value with each ID: after three IDs, Group_50 is worth
// 150.
CollapsedIntTransaction::CollapsedIntTransaction(int baseValue)
    : IntTransaction(0, fmt::format("Group_{}", baseValue)), m_baseValue(baseValue) {}

void CollapsedIntTransaction::Describe(RecordTable<CollapsedIntTransaction>& table) {
    table.Field("m_collapsedIDs", &CollapsedIntTransaction::m_collapsedIDs)
        .Field("m_baseValue", &CollapsedIntTransaction::m_baseValue)
        .Inherit<IntTransaction>()
        // Earlier releases add a group to their ledger a second time unless it says that it is there.
        .Computed("m_added", [](const CollapsedIntTransaction&) { return true; });
}

void CollapsedIntTransaction::Absorb(std::string id) {
    m_collapsedIDs.push_back(std::move(id));
    m_value = AddSaturating(m_value, m_baseValue);
}

void TransactionQueue::Describe(RecordTable<TransactionQueue>& table) {
    table.Field("m_transactions", &TransactionQueue::m_transactions).AfterReading([](TransactionQueue& queue) {
        // The other methods use each entry without a null check, so null entries have to go right
        // after reading.
        std::erase(queue.m_transactions, nullptr);
    });
}

int TransactionQueue::GetBalance() const {
    // Summed in 64 bits and clamped once at the end. Two earnings and one spending of 2 billion
    // each then give 2 billion, where clamping at each step would lose part of it.
    int64_t balance = 0;
    for (const auto& entry : m_transactions)
        balance += entry->GetValue();
    return ClampLongToInt(balance);
}

bool TransactionQueue::GetHasKey(std::string_view id) const {
    return std::ranges::any_of(m_transactions, [&](const auto& entry) {
        // A group's own name counts as taken, and so do the IDs inside it.
        return entry->m_id == id || std::ranges::count(entry->GetBookedIDs(), id) > 0;
    });
}

std::vector<std::string> TransactionQueue::GetBookedIDs() const {
    std::vector<std::string> ids;
    for (const auto& entry : m_transactions)
        std::ranges::copy(entry->GetBookedIDs(), std::back_inserter(ids));
    return ids;
}

bool TransactionQueue::AddTransaction(int value, std::string id) {
    if (GetHasKey(id))
        return false;
    m_transactions.push_back(std::make_shared<IntTransaction>(value, std::move(id)));
    return true;
}

// Merges by ID and not by entry: if the other ledger has a group of 50 with three IDs and two are
// already booked here, this one gains 50. New entries are made for what is taken over, so the
// ledgers do not share any.
void TransactionQueue::ResolveTransactions(const TransactionQueue& otherQueue) {
    const std::vector<std::string> ownIDs = GetBookedIDs();
    std::unordered_set<std::string> booked(ownIDs.begin(), ownIDs.end());
    for (const auto& entry : otherQueue.m_transactions) {
        const CollapsedIntTransaction* group = AsGroup(entry);
        for (const std::string& id : entry->GetBookedIDs()) {
            // The set also grows during the walk, so an ID that the other ledger holds twice is
            // taken once, from the first entry that has it. Repaired depends on this.
            if (!booked.insert(id).second)
                continue;
            if (group)
                GetOrAddGroup(group->m_baseValue).Absorb(id);
            else
                m_transactions.push_back(std::make_shared<IntTransaction>(entry->GetValue(), id));
        }
    }
}

void TransactionQueue::CollapseTransactions() {
    // A separate list, because the loop below erases from m_transactions. Its shared pointers keep
    // the erased entries alive until the end.
    std::vector<std::shared_ptr<Transaction>> earnings;
    std::copy_if(m_transactions.rbegin(), m_transactions.rend(), std::back_inserter(earnings), GetIsPlainEarning);
    std::map<int, int> countByAmount;
    for (const auto& earning : earnings)
        ++countByAmount[earning->GetValue()];

    for (const auto& earning : earnings) {
        // An amount seen once stays plain unless it already has a group: 50, 50 and 75 become a
        // group worth 100 and a single 75. The counts are not lowered on the way, so the second 50
        // follows the first.
        if (countByAmount[earning->GetValue()] < 2 && !FindGroup(earning->GetValue()))
            continue;
        GetOrAddGroup(earning->GetValue()).Absorb(earning->m_id);
        // This compares pointers, so other entries of the same amount stay until their own turn.
        std::erase(m_transactions, earning);
    }
}

// makeID has to give a different ID at each call, since merging tells entries apart by ID alone.
// The result says whether anything changed.
bool TransactionQueue::NameUnnamed(const std::function<std::string()>& makeID) {
    bool hasNamed = false;
    for (const auto& entry : m_transactions) {
        if (entry->m_id.empty()) {
            entry->m_id = makeID();
            hasNamed = true;
        }
    }
    return hasNamed;
}

bool TransactionQueue::GetIsSound() const {
    std::unordered_set<std::string_view> booked;
    std::unordered_set<int> groupValues;
    for (const auto& entry : m_transactions) {
        for (const std::string& id : entry->GetBookedIDs()) {
            if (!booked.insert(id).second)
                return false;
        }
        if (const CollapsedIntTransaction* group = AsGroup(entry)) {
            const auto sum = int64_t{group->m_baseValue} * static_cast<int64_t>(group->m_collapsedIDs.size());
            // Each amount may have one group, as FindGroup stops at the first. The value must
            // equal base times count, clamped in the way that Absorb saturates.
            if (!groupValues.insert(group->m_baseValue).second || group->m_value != ClampLongToInt(sum))
                return false;
        }
    }
    return true;
}

// Group values are built up again from the IDs, so a group of 50 with three IDs and a stored value
// of 500 comes out as 150. This ledger is left unchanged.
TransactionQueue TransactionQueue::Repaired() const {
    TransactionQueue repaired;
    repaired.ResolveTransactions(*this);
    return repaired;
}

CollapsedIntTransaction* TransactionQueue::FindGroup(int baseValue) const {
    for (const auto& entry : m_transactions) {
        if (CollapsedIntTransaction* group = AsGroup(entry); group && group->m_baseValue == baseValue)
            return group;
    }
    return nullptr;
}

CollapsedIntTransaction& TransactionQueue::GetOrAddGroup(int baseValue) {
    if (CollapsedIntTransaction* group = FindGroup(baseValue))
        return *group;
    // The group is allocated on its own, so the reference survives when the vector grows.
    return *AsGroup(m_transactions.emplace_back(std::make_shared<CollapsedIntTransaction>(baseValue)));
}

} // namespace glyph
