// What a phone's games service would draw itself: the choice among cloud saves, and a leaderboard. Both lie over every
// screen, since the first can appear while signing in.
#include "core/Numbers.h"
#include "core/Service.h"
#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "platform/GameServices.h"
#include "platform/SavedGames.h"
#include "ui/widgets/Overlay.h"

namespace glyph {
namespace {

// The row's template must hold a node of this name with a Label on it, since the result of Find is
// used directly.
void SetText(const Node& row, std::string_view label, std::string_view text) {
    row.Find(label)->Require<Label>().SetText(text);
}

// Holds one pending question at a time. A click on a row and Close both end in Finish, which gives
// the asker the chosen save, or nullopt when nothing was chosen.
class SavePickerOverlay : public Overlay, public SavePicker {
public:
    static void Describe(ComponentTable<SavePickerOverlay>& table) {
        using Self = SavePickerOverlay;
        table.Inherit<Overlay>()
            .Ref("title", &Self::m_title)
            .Ref("rows", &Self::m_rows)
            .Ref("empty", &Self::m_emptyNotice);
    }

    void PickSave(std::string_view title, std::vector<SavedGame> saves, Callback onPicked) override {
        // Whoever asked before must not wait for ever.
        if (const Callback earlier = std::exchange(m_onPicked, std::move(onPicked)))
            earlier(std::nullopt);

        m_title->SetText(title);
        m_emptyNotice->SetActive(saves.empty());
        m_rows->DestroyChildren();
        for (const SavedGame& save : saves) {
            auto& row = Instantiate<Button>("SavedGameRow", *m_rows);
            // Whole minutes, rounded down, are split into hours and minutes below: 135 gives "2h
            // 15m", and less than a minute gives "0h 0m".
            const auto minutes = std::chrono::floor<std::chrono::minutes>(save.m_playedTime).count();
            SetText(row.GetNode(), "Description", save.m_description.empty() ? save.m_fileName : save.m_description);
            SetText(
                row.GetNode(), "Details",
                fmt::format("{}, {}h {}m played", PrettyPrintDate(save.m_lastModified), minutes / 60, minutes % 60));
            // The listener keeps its own copy of the save, as the vector is gone once PickSave
            // returns.
            row.Listen(row.m_click, [this, save] { Finish(save); });
        }
        Show();
    }

    void Close() override { Finish(std::nullopt); }

private:
    // The callback is taken out of the member before it runs, so it can ask again without its new
    // question being cleared, and a second Finish only closes the overlay.
    void Finish(std::optional<SavedGame> picked) {
        Overlay::Close();
        if (const Callback onPicked = std::exchange(m_onPicked, nullptr))
            onPicked(std::move(picked));
    }

    Handle<Label> m_title;
    Handle<Node> m_rows;
    Handle<Node> m_emptyNotice;
    Callback m_onPicked;
    Service<SavePicker> m_offer{*this};
};

// Shows one leaderboard at a time: first the spinner, then the rows or one of two notices, once
// the function returned by ShowLeaderboard is called with the scores.
class LeaderboardOverlay : public Overlay, public LeaderboardView {
public:
    static void Describe(ComponentTable<LeaderboardOverlay>& table) {
        using Self = LeaderboardOverlay;
        table.Inherit<Overlay>()
            .Ref("title", &Self::m_title)
            .Ref("rows", &Self::m_rows)
            .Ref("waiting", &Self::m_spinner)
            .Ref("empty", &Self::m_emptyNotice)
            .Ref("failed", &Self::m_failedNotice)
            .Field("medalColours", &Self::m_medalColours);
    }

    // The returned function carries the number of its request. If two leaderboards are opened in
    // turn as requests 1 and 2, the answer to 1 finds m_request at 2 and is dropped. The handle
    // covers an overlay that has gone by the time the answer comes.
    std::function<void(const Scores&)> ShowLeaderboard(std::string_view title) override {
        m_title->SetText(title);
        m_rows->DestroyChildren();
        ShowOnly(m_spinner);
        Show();
        // A slow answer must not fill a leaderboard that was opened after it.
        return [self = Handle(this), request = ++m_request](const Scores& scores) {
            if (self && self->m_request == request)
                self->ShowScores(scores);
        };
    }

private:
    // The rows count as one of the parts, so the list, the spinner and the notices never show
    // together.
    void ShowOnly(const Node* shown) const {
        for (Node* part : {m_spinner, m_emptyNotice, m_failedNotice, m_rows})
            part->SetActive(part == shown);
    }

    void ShowScores(const Scores& scores) {
        // Scores that are absent mean that the request failed, while a list with no entries is a
        // real answer and gets the other notice.
        if (!scores || scores->empty())
            return ShowOnly(scores ? m_emptyNotice : m_failedNotice);
        ShowOnly(m_rows);
        for (const LeaderboardScore& score : *scores)
            AddRow(score);
    }

    void AddRow(const LeaderboardScore& score) {
        Node& row = Instantiate("PlatformScoreRow", *m_rows);
        SetText(row, "Rank", FormatNumber(score.m_rank));
        SetText(row, "Player", score.m_displayName);
        SetText(row, "Score", FormatNumber(score.m_score));
        // Ranks count from 1 and the colours from 0. With three colours, rank 1 takes index 0 and
        // rank 3 index 2, while rank 4 leaves the medal as the template has it. Players who share
        // a rank share its colour.
        if (score.m_rank >= 1 && score.m_rank <= std::ssize(m_medalColours))
            row.Find("Medal")->Require<Slab>().SetColour(m_medalColours[score.m_rank - 1]);
        row.Find("You")->SetActive(score.m_isYou);
    }

    Handle<Label> m_title;
    Handle<Node> m_rows;
    Handle<Node> m_spinner;
    Handle<Node> m_emptyNotice;
    Handle<Node> m_failedNotice;
    // From the first place down.
    std::vector<Colour> m_medalColours;
    // Grows by one with each leaderboard opened, and so tells the latest request from earlier
    // ones.
    int m_request = 0;
    Service<LeaderboardView> m_offer{*this};
};

} // namespace

REGISTER_COMPONENT(SavePickerOverlay);
REGISTER_COMPONENT(LeaderboardOverlay);

} // namespace glyph
