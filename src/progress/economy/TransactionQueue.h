// The coin ledger, whose sum is the balance. Every entry has an id that can be booked only once, so a purchase is never
// charged twice, and two devices' ledgers merge without gaining or losing a coin.
#pragma once

#include "core/RecordFwd.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

struct Transaction : PolymorphicRecord {
    // The bookings that this entry stands for.
    virtual std::span<const std::string> GetBookedIDs() const = 0;
    // Positive when earned, negative when spent.
    virtual int GetValue() const = 0;

    std::string m_id;
};

struct IntTransaction : Transaction {
    IntTransaction() = default;
    IntTransaction(int value, std::string id);
    static void Describe(RecordTable<IntTransaction>& table);

    std::span<const std::string> GetBookedIDs() const override { return {&m_id, 1}; }
    int GetValue() const override { return m_value; }

    int m_value = 0;
};

// Earnings of one amount, folded into one entry to keep the ledger short.
struct CollapsedIntTransaction final : IntTransaction {
    CollapsedIntTransaction() = default;
    // Holds no earning yet.
    explicit CollapsedIntTransaction(int baseValue);
    static void Describe(RecordTable<CollapsedIntTransaction>& table);

    std::span<const std::string> GetBookedIDs() const override { return m_collapsedIDs; }
    void Absorb(std::string id);

    std::vector<std::string> m_collapsedIDs;
    int m_baseValue = 0;
};

class TransactionQueue {
public:
    TransactionQueue() = default;
    // A copy would share its entries with the original.
    TransactionQueue(TransactionQueue&&) = default;
    TransactionQueue& operator=(TransactionQueue&&) = default;

    static void Describe(RecordTable<TransactionQueue>& table);

    int GetBalance() const;
    // Whether the id was booked, as an entry of its own or since folded.
    bool GetHasKey(std::string_view id) const;
    std::vector<std::string> GetBookedIDs() const;

    // False, with nothing changed, when the id was booked before.
    bool AddTransaction(int value, std::string id);

    // Takes in every booking of the other ledger that this one lacks, however each side has folded it.
    void ResolveTransactions(const TransactionQueue& otherQueue);

    // Folds earnings of equal amount together. The balance stays the same.
    void CollapseTransactions();

    // Gives each entry that was read without an id one of its own, so that it is neither lost nor merged away. False
    // when all had one.
    bool NameUnnamed(const std::function<std::string()>& makeID);
    // Whether each id is booked once, each amount has at most one group, and each group holds the sum of what it
    // folded. A ledger that was written by hand may break this, and be worth more than it was ever paid.
    bool GetIsSound() const;
    // The ledger that merging this one into an empty one gives: each booking once, each group its true sum.
    TransactionQueue Repaired() const;

private:
    CollapsedIntTransaction* FindGroup(int baseValue) const;
    CollapsedIntTransaction& GetOrAddGroup(int baseValue);

    std::vector<std::shared_ptr<Transaction>> m_transactions;
};

} // namespace glyph
