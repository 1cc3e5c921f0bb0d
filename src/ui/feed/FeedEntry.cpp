/*
 * Builds feed rows from FeedData and keeps them in order. FeedList picks a template by the data's
 * type, asks the feed's state whether the id is new or completed, and initialises the row.
 * Completion lowers a row's priority, and SortFeed turns priorities into sibling order and text
 * colours, so it must run after rows are added or their priority changes. A click records the
 * row's id as the current entry.
 */
#include "ui/feed/FeedEntry.h"

#include "board/looks/ColourCycle.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Icon.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/FeedState.h"
#include "ui/widgets/OptionalLabel.h"

namespace glyph {
namespace {

constexpr std::string_view COMPLETED_FLAG = "completed";
constexpr std::string_view FLASH_ANIM = "FeedEntryNewFlash";
constexpr std::string_view DISAPPEAR_ANIM = "FeedEntryDisappear";
// Added to the priority instead of replacing it, so completed rows keep their order among
// themselves: 3 and 1 become -17 and -19. They stay below the open rows only while the priorities
// in use span less than 20.
constexpr float COMPLETED_PRIORITY = -20;

// Shades of the palette: a completed row is dark, and any other is paper.
constexpr int LIGHT_SHADE = 1;
constexpr int DARK_SHADE = 4;

// By FeedEntryType.
constexpr std::string_view ROW_TEMPLATES[] = {"FeedEntry",
                                              "FeedEntry_OpenScene",
                                              "FeedEntry",
                                              "FeedEntry_Multiplayer",
                                              "FeedEntry_DisplayScreen",
                                              "FeedEntry_PlayPuzzle",
                                              "FeedEntry_GetMatchmadeGame",
                                              "FeedEntry_OpenLink",
                                              "FeedEntry_SignIn",
                                              "FeedEntry_FriendInvite"};

} // namespace

REGISTER_COMPONENT(ImageContainer);
REGISTER_COMPONENT(FeedEntry);
REGISTER_COMPONENT(FeedList);

void ImageContainer::Describe(ComponentTable<ImageContainer>& table) {
    table.Ref("picture", &ImageContainer::m_image);
}

void ImageContainer::UpdateImage(std::string_view name) {
    // An unknown name hides the node and leaves its old icon and colour untouched.
    const ImageData* image = FeedObjects::Get().GetDataFromName(name);
    GetNode().SetActive(image != nullptr);
    if (!image)
        return;
    m_image->SetIcon(image->m_icon);
    // The data counts degrees clockwise and the node the other way, hence the sign: 15 becomes
    // -15.
    m_image->GetNode().SetRotation(-image->m_angle);
    GetNode().Require<Slab>().SetColour(Colour::Parse(image->m_parentColour));
}

void FeedEntry::Describe(ComponentTable<FeedEntry>& table) {
    table.Inherit<UIButton>()
        .Ref("rowTitle", &FeedEntry::m_titleText)
        .Ref("rowDescription", &FeedEntry::m_descriptionText)
        .Ref("rowIcon", &FeedEntry::m_iconContainer)
        .Ref("rowImage", &FeedEntry::m_imageContainer)
        .Operation("OnDisappearComplete", &FeedEntry::OnDisappearComplete);
}

// Keeps the address of the data, not a copy. The node is named after the data and not the id, so
// rows made from one entry under several ids share a node name.
void FeedEntry::Initialize(const FeedData& data, std::string id, bool completed) {
    m_feedData = &data;
    m_id = std::move(id);
    GetNode().SetName(data.m_name);
    SetIsCompleted(completed);
    // The first time, in place of the offset that was just added: a row made completed keeps its place.
    if (!std::exchange(m_setInitialPriority, true))
        m_priority = data.m_initialPriority;
    SetTexts(data.m_title, data.m_description);
    SetIcon(data.m_iconData);
    m_imageContainer->UpdateImage(data.m_image);
}

// The animator is told on each call, but the offset is added once per row. A completed row that is
// marked dirty again therefore stays at, say, -19 and does not drop to -39.
void FeedEntry::SetIsCompleted(bool completed) {
    m_completed = completed;
    GetNode().Require<Animator>().SetBool(COMPLETED_FLAG, completed);
    if (completed && !std::exchange(m_setCompletedPriority, true))
        m_priority += COMPLETED_PRIORITY;
}

void FeedEntry::SetTexts(std::string_view title, std::string_view description) {
    m_titleText->SetText(title);
    SetOptionalText(*m_descriptionText, description);
}

// Starts from the given value, so repeated calls do not pile up offsets: 2 on a completed row
// gives -18 each time. Setting the flag stops SetIsCompleted from adding the offset again.
void FeedEntry::SetPriority(float priority) {
    m_priority = priority;
    if (m_completed) {
        m_priority += COMPLETED_PRIORITY;
        m_setCompletedPriority = true;
    }
}

// The text takes the opposite shade to its row, so it reads completion as it stands now; call it
// after that is settled.
void FeedEntry::SetTextIndex(int index) {
    m_descriptionText->SetColour(ColourCycle::GetColour(index, m_completed ? LIGHT_SHADE : DARK_SHADE));
}

// A row marked dirty before it has data stays dirty, because the flag is cleared only once
// m_feedData is set.
void FeedEntry::OnUpdate() {
    // Its texts are its own already; initialising it again settles its place and its look.
    if (m_feedData && std::exchange(m_dirty, false))
        SetIsCompleted(m_completed);
    if (!m_flashQueued || m_completed)
        return;
    m_flashQueued = false;
    GetNode().Require<Animator>().Restart(FLASH_ANIM);
    // Recorded when the flash plays, not when the row is made, so a row that never got to flash
    // still counts as new next time.
    PlayerProgress::Instance().m_feed.AddArrayValue(SPAWNED_ENTRY, m_id);
}

void FeedEntry::Disappear() {
    // The row stays in the list while it animates, and must not be pressed meanwhile.
    SetInteractable(false);
    GetNode().Require<Animator>().Play(DISAPPEAR_ANIM);
}

void FeedEntry::Cleanup() {
    // Hidden at once, since a node being destroyed can still be among the children, which is why
    // GetRows checks for it.
    GetNode().SetActive(false);
    GetNode().Destroy();
}

void FeedEntry::OnClick() {
    PlayerProgress::Instance().m_feed.SetCurrentEntry(m_id);
}

FeedEntry& FeedList::SpawnFeedEntry(const FeedData& data, std::string id) {
    FeedState& state = PlayerProgress::Instance().m_feed;
    // A repeated id only earns a warning. The second row is made all the same, and lookups find
    // whichever comes first among the children.
    if (GetFeedEntryByID(id))
        Log::Warning("Tried to add data with id that already exists: {}", WithheldRowsForLog(id));
    // The type's number is the index, so the table must follow the enum's order: PUZZLE is 5 and
    // picks FeedEntry_PlayPuzzle.
    auto& row = Instantiate<FeedEntry>(ROW_TEMPLATES[static_cast<size_t>(data.m_feedType)], GetNode());
    if (!state.GetHasArrayValue(SPAWNED_ENTRY, id))
        row.QueueFlash();
    // Read before the id is moved into the call below, where the order of evaluating arguments is
    // not fixed.
    const bool completed = state.GetHasArrayValue(COMPLETED_ENTRY, id);
    row.Initialize(data, std::move(id), completed);
    return row;
}

FeedEntry& FeedList::GetOrSpawn(const FeedData& data) {
    FeedEntry* row = GetFeedEntryByID(data.m_name);
    return row ? *row : SpawnFeedEntry(data, data.m_name);
}

FeedEntry* FeedList::GetFeedEntryByID(std::string_view id) const {
    const auto rows = GetRows();
    const auto found = std::ranges::find(rows, id, &FeedEntry::GetID);
    return found != rows.end() ? *found : nullptr;
}

void FeedList::SortFeed() {
    auto rows = GetRows();
    // Descending by priority, then by activity. An empty optional compares less than any date, so
    // rows without one come last among equals, and full ties keep their present order.
    std::ranges::stable_sort(rows, std::greater(), [](const FeedEntry* row) {
        return std::pair(row->GetPriority(), row->GetLastActivity());
    });
    // A row's colour follows its place among the rows that show, so that one which is hidden, or comes and goes
    // behind the player's back (signing in, a tab's rows), does not recolour those below it.
    int shown = 0;
    // With the middle one of three rows hidden, the sibling indices are 0, 1 and 2, but the
    // colours are 0 for the first and 1 for the third.
    for (int index = 0; index < std::ssize(rows); ++index) {
        rows[index]->GetNode().SetSiblingIndex(index);
        if (rows[index]->GetNode().GetIsActive())
            rows[index]->SetTextIndex(shown++);
    }
}

} // namespace glyph
