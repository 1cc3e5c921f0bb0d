// The settings screen's buttons that repair, export or wipe what the player has stored.
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "core/LogHistory.h"
#include "core/Service.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "online/OnlineManager.h"
#include "online/account/CloudSave.h"
#include "online/games/OthersWithheld.h"
#include "platform/Sharing.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/FeedState.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecovery.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/RunningGame.h"
#include "ui/settings/SettingsScreen.h"
#include "ui/widgets/Overlay.h"
#include "ui/widgets/Toast.h"

namespace glyph {
namespace {

// Base of the buttons whose action waits for the player's consent: OnClick only asks, and the work
// is in the function handed to Ask.
class ConfirmedButton : public UIButton {
protected:
    // The question goes to the Confirmation of the settings screen above this button. Without such
    // a screen in the parents nothing is asked, and onConfirmed does not run.
    void Ask(const Confirmation::Question& question, std::function<void()> onConfirmed) const {
        if (const auto* settings = GetNode().GetComponentInParent<SettingsScreen>())
            settings->GetConfirmation().Ask(question, std::move(onConfirmed));
    }
};

class DeleteSavesButton : public ConfirmedButton {
    void OnClick() override {
        Ask({"Delete saved games?",
             "Your unfinished games and your choice of characters will go. Your level, coins and upgrades stay.",
             "Delete"},
            DeleteCachedData);
    }

    static void DeleteCachedData() {
        // The wipe comes before the refresh, so that the list of games is fetched for the state
        // that is left.
        PlayerProgress::Instance().DeleteCachedData();
        OnlineManager::Instance().RefreshGamesList();
        Toast::Instance().Show("Saved games deleted");
    }
};

// Unlike its namesake in DeleteSavesButton, the DeleteCachedData here calls DeleteAllData, so the
// level and coins go as well.
class DeleteFullSavesButton : public ConfirmedButton {
    void OnClick() override {
        Ask({"Reset everything?",
             "Your level, coins, upgrades, collection and records will be erased. This cannot be undone.", "Erase"},
            DeleteCachedData);
    }

    // A running game is left first, or it would be saved again, with the erased profile in it.
    static void DeleteCachedData() {
        SceneLoader::Instance().LoadMenuScene(false);
        // With no game running there is nothing to clean up, and the wipe goes ahead at once.
        if (AnimatedState* game = FindRunningGame())
            game->GetGameStateManager().Cleanup();
        PlayerProgress::Instance().DeleteAllData();
        Toast::Instance().Show("Everything has been reset");
    }
};

// Rebuilds the progress in steps: the player confirms, the online games are requested behind a
// load screen, and Recover then works with whatever came back. A failed request does not stop it,
// since the device's own data is still used.
class RecoverSavesButton : public ConfirmedButton {
    void OnClick() override {
        Ask({"Recover progress?",
             "Your save will be rebuilt from its backups and your online games, keeping the best of each.", "Recover"},
            [self = Handle(this)] {
                OnlineManager::Instance().m_host.DisplayLoadScreen();
                OnlineManager::Instance().m_actions.GetGamesList(
                    [self](bool hasGamesList, const std::string& gamesList) {
                        // Recover is static and runs before self is tested, so the load screen
                        // closes and the recovery is done even if the button has gone while the
                        // request was under way. Only the popup needs the button.
                        const bool hasRecovered = Recover(hasGamesList, gamesList);
                        if (self && hasRecovered)
                            self->ShowPopup(hasGamesList);
                    },
                    "");
            });
    }

    // The settings screen's own, or a notice where there is none.
    void ShowPopup(bool hasGamesList) {
        const auto* settings = GetNode().GetComponentInParent<SettingsScreen>();
        // Both the settings screen and the popup within it may be absent, and either case leaves
        // the pointer null and leads to the toast.
        Node* popup = settings ? settings->GetNode().Find("RecoveredPopup") : nullptr;
        // The wording depends on whether the online games were reached, so that the player knows
        // when only this device's data was used.
        const std::string_view text = hasGamesList ? "The best of your backups and your online games is yours again."
                                                   : "The best of your backups on this device is yours again. Your "
                                                     "online games could not be reached.";
        if (!popup)
            return Toast::Instance().Show(hasGamesList ? "Progress recovered"
                                                       : "Progress recovered from this device alone");
        popup->Find("RecoveredText")->Require<Label>().SetText(text);
        popup->Require<Overlay>().Show();
    }

    // Returns true only if RecoverProgress finished without throwing. On failure it reports the
    // error itself, so the caller has nothing more to show.
    static bool Recover(bool hasGamesList, const std::string& gamesList) {
        PlayerProgress& progress = PlayerProgress::Instance();
        OnlineHost& host = OnlineManager::Instance().m_host;
        // Closed before the work starts, so that it is gone on success and on failure alike, and
        // does not lie over the error message.
        host.CloseLoadScreen();

        // The games remembered on this device come first and the server's are appended. A game in
        // both lists is passed on twice, as nothing is merged here.
        std::vector<GameMetaData> games = GetMetaDataFromList(progress.m_prefs.GetString(FEED_DATA_KEY));
        if (hasGamesList)
            std::ranges::move(GetMetaDataFromList(gamesList), std::back_inserter(games));
        try {
            // An exception is turned into a log entry and a message here, so it does not travel on
            // into the code that delivers the online answer.
            RecoverProgress(progress, games);
            return true;
        } catch (const std::exception& error) {
            Log::Error("RecoverSavesButton: {}", error.what());
            host.DisplayLoadError("Your progress could not be recovered. Nothing was changed.");
            return false;
        }
    }
};

// Saves the game in progress on request. Without one the click does nothing, and with one the
// toast tells what SaveGame returned.
class SaveGameButton : public UIButton {
    void OnClick() override {
        if (AnimatedState* game = FindRunningGame())
            Toast::Instance().Show(game->GetGameStateManager().SaveGame() ? "Game saved"
                                                                          : "This game cannot be saved now");
    }
};

class RefreshTokenButton : public UIButton {
    void OnClick() override {
        // The notice only says that a refresh was asked for, and its outcome is not reported here.
        OnlineManager::Instance().m_account.ForceTokenRefresh();
        Toast::Instance().Show("Refreshing your sign-in");
    }
};

// Writes up to three text files into the progress folder and passes their paths to the platform's
// sharing. The third exists only while a game is running, and each is written on its own, so one
// failure does not cost the others.
class ShareSaveButton : public UIButton {
    // Support may need the save most when the rest of the screen is out of order.
    bool GetCanSelect() const override { return true; }

    void OnClick() override {
        const PlayerProgress& progress = PlayerProgress::Instance();
        SharePayload payload;
        // A file that cannot be written is left out.
        const auto attach = [&](std::string_view name, const std::string& text) {
            // The path is added after the write, so an exception from WriteTextFile skips that
            // step and the payload names no file that failed.
            Log::Guard(name, [&] {
                progress.m_folder.WriteTextFile(name, text);
                payload.m_files.push_back(progress.m_folder.GetFilePath(name));
            });
        };

        // An empty array of merged saves is told apart from one with content, as it would
        // otherwise be written out as bare brackets.
        const Json& merged = progress.m_save.GetMergedSaves();
        attach("SaveInfo.txt", GetSaveInfo(progress.m_save));
        attach("MergedSaves.txt", merged == Json(Json::Array()) ? "" : merged.Write());
        // The running game names the partner too, whose names, records and words are not ours to send.
        if (AnimatedState* game = FindRunningGame())
            attach("CurrentState.json", WithheldTextForLog(game->GetGameStateManager().ToJson()));

        // Reached with no files only when every write failed, and then there is nothing to hand to
        // the share sheet.
        if (payload.m_files.empty())
            Toast::Instance().Show("The files could not be written");
        else
            Service<Sharing>::Get().Share(payload);
    }

    // Puts together the cloud save state, the logged errors and the current save as plain text. A
    // missing CloudSave counts as "False", and the save passes through WithheldRowsForLog before
    // it goes into a file that leaves the device.
    static std::string GetSaveInfo(const SaveGameManager& save) {
        const CloudSave* cloudSave = OnlineManager::Instance().m_account.GetCloudSave();
        return fmt::format("GoogleCloudSavesEnabled: {}\n\nCurrent errors:\n{}\n\nSaveData:\n{}",
                           cloudSave && cloudSave->GetIsUsingCloudSaves() ? "True" : "False",
                           Service<LogHistory>::Get().GetErrorString(),
                           WithheldRowsForLog(save.GetCurrentSaveData().value_or("")));
    }
};

} // namespace

REGISTER_COMPONENT(DeleteSavesButton);
REGISTER_COMPONENT(DeleteFullSavesButton);
REGISTER_COMPONENT(RecoverSavesButton);
REGISTER_COMPONENT(SaveGameButton);
REGISTER_COMPONENT(RefreshTokenButton);
REGISTER_COMPONENT(ShareSaveButton);

} // namespace glyph
