/*
 * Rebuilds the player's save from what the save manager can recover, the wallet, and the profile
 * copies found in game records. GetMetaDataFromList turns a server list into such records, and
 * RecoverProgress folds them into a separate document, which is installed only at the end.
 */
#include "progress/save/SaveRecovery.h"

#include "core/Record.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveMerge.h"

namespace glyph {

std::vector<GameMetaData> GetMetaDataFromList(std::string_view gamesList) {
    const Json list = DeserializeObject<Json>(gamesList).value_or(Json());
    std::vector<GameMetaData> games;
    if (!list["gameIds"].GetIsArray())
        return games;
    for (const Json& entry : list["gameIds"].AsArray()) {
        // The metadata may be a JSON text inside a string or a plain object. The object is written
        // out again, so that both forms take the same path.
        const Json& metaData = entry["gameMetaData"];
        if (auto game =
                DeserializeObject<GameMetaData>(metaData.GetIsString() ? metaData.AsString() : metaData.Write()))
            games.push_back(std::move(*game));
    }
    return games;
}

void RecoverProgress(PlayerProgress& progress, std::span<const GameMetaData> games) {
    // The wallet has to be saved before the current save object is fetched, or that spending would
    // be missing from the document.
    SaveGameManager& save = progress.m_save;
    // Some spending is only in the wallet.
    progress.m_wallet.SaveShopData();
    SaveDocument document = save.RecoverSaves(save.GetCurrentSaveObject());

    auto player = DeserializeObject<PlayerEntry>(document.GetString(PLAYER_DATA));
    UpgradeData upgrades = progress.m_wallet.GetUpgradeData();
    if (const auto recovered = DeserializeObject<UpgradeData>(document.GetString(SHOP_UPGRADE_DATA_KEY)))
        upgrades.Merge(*recovered);

    const std::string& yourID = progress.m_profile.GetUserID();
    for (const GameMetaData& game : games) {
        const PlayerEntry* you = game.GetYourPlayer(yourID);
        // The id is checked again, so that another player's entry is not merged into this profile.
        if (!you || you->m_userID != yourID)
            continue;
        // With no readable profile in the document, the first matching game supplies one and later
        // games merge into it.
        player = player ? MergePlayerEntries(*player, *you, 1, 0) : *you;
        player->m_upgradeData.Merge(you->m_upgradeData);
        upgrades.Merge(player->m_upgradeData);
    }
    if (player)
        document.SetString(PLAYER_DATA, ToJson(*player));
    document.SetString(SHOP_UPGRADE_DATA_KEY, ToJson(upgrades));

    // All the merging is done by now, so an exception above leaves the save's data not yet
    // replaced.
    save.SetSaveData(document);
    save.MigrateSaveBackToPlayerPrefs(document);
    save.Save();
    save.SaveQueued();
}

} // namespace glyph
