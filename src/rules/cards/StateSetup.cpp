// Makes a new game, and readies one that was saved or sent.
#include "core/Clock.h"
#include "rules/actions/SpawnCardsAction.h"
#include "rules/actions/UpdateUpgradesAction.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/cards/State.h"
#include "rules/modes/ChallengeGameManager.h"
#include "rules/records/AdventureModeData.h"

namespace glyph {
namespace {

constexpr int COOP_TURNS = 4;
// An adventure level of difficulty 0 has this many cards.
constexpr int ADVENTURE_BASE_CARDS = 4;
// As good as endless, and still safe to add to.
constexpr int PREVIEW_TURNS = 1073741823;

// A player without an entry takes the seat as it is, even an empty one. Where both exist, only the
// fields below are renewed and the rest of the entry stays. An empty seat leaves an existing entry
// alone.
void RefreshEntry(GamePlayer& player, const GameMetaData::Seat& seat, bool isMatchmade) {
    if (!player.m_playerEntry) {
        player.m_playerEntry = seat;
    } else if (seat) {
        player.m_playerEntry->m_displayName = seat->m_displayName;
        player.m_playerEntry->m_userID = seat->m_userID;
        // Outside matchmaking a renewed entry is marked as a friend whatever the seat says; only a
        // matchmade game goes by the seat's own flag.
        player.m_playerEntry->m_isFriend = !isMatchmade || seat->m_isFriend;
        // The game holds the level that the player had at their last turn; they may have gone up since.
        player.m_playerEntry->m_level = std::max(player.m_playerEntry->m_level, seat->m_level);
    }
}

// Overwrites the levels in place, looking each one up by the upgrade type that belongs to the
// character.
void RefreshLevels(std::vector<Character>& characters, const UpgradeData& upgrades) {
    for (Character& character : characters)
        character.m_level = upgrades.GetUpgradeLevel(CharacterTypeToUpgradeType(character.m_characterType));
}

} // namespace

// Builds a game from its loading data in a fixed order: players, mode, manager, card groups,
// upgrades, words and then the first deal. Each stage reads what earlier ones have set, so move
// none of them without checking what it uses.
void State::Initialize(const LocalUser& you, GameLoadingData& gameData,
                       const IUpgradeDataProvider* upgradeDataProvider) {
    // Written back into the loading data, since the lines below dereference it and share it with
    // the manager.
    if (!gameData.m_gameMetaData)
        gameData.m_gameMetaData = you.CreateSoloMetaData();
    m_adventureModeData = gameData.m_adventureModeData;
    m_gameApiVersion = GAME_API_VERSION;
    m_usingNewScore = true;
    m_loadedFromFile = gameData.m_fromFile;

    // The partner picks their own mode when they first open the game.
    const GameMode gameMode = gameData.m_gameMode;
    const bool isPuzzle = glyph::GetIsPuzzleMode(gameMode);
    const bool isOnlineCoop = glyph::GetIsCoopMode(gameMode) && !isPuzzle;
    if (isOnlineCoop)
        m_turnsRemaining = COOP_TURNS;
    // In online co-op the players created here start as UNDECIDED, and the next line then sets the
    // mode for you alone.
    RefreshPlayers(you, *gameData.m_gameMetaData, isOnlineCoop ? GameMode::UNDECIDED : gameMode);
    SetYourGameMode(gameMode);
    m_gameManager.Initialize(*this, gameData.m_gameMetaData, &gameData);
    // Online co-op finds the first player to act by user ID among the seats of the metadata.
    m_activePlayerIndex =
        isOnlineCoop ? gameData.m_gameMetaData->GetPlayerIndex(GetYourUserID()) : GetYourPlayerIndex();

    // The upgrades come first, since they decide what is in the bag and how many cards are dealt.
    if (!isPuzzle) {
        CreateCardGroups(gameMode);
        UpdateUpgradeData(true, upgradeDataProvider);
        // Runs the upgrade action now, if one was added. Left until later, CreateWordState would
        // read the recipe, and DealFirstCards the card counts, from before the upgrades.
        DoGameActionsLoop();
    }
    // A word state that already exists is kept.
    if (!m_wordState)
        CreateWordState(gameData);
    DealFirstCards(gameData);
}

// Co-op gets two hands and one shared group, while the other modes get a single group. Co-op is
// tested first, so it wins over a daily mode.
void State::CreateCardGroups(GameMode gameMode) {
    if (glyph::GetIsCoopMode(gameMode)) {
        SpawnCardGroup<HandGroup>();
        SpawnCardGroup<HandGroup>();
        SpawnCardGroup<SharedGroup>();
    } else if (glyph::GetIsDailyMode(gameMode)) {
        SpawnCardGroup<ChallengeGroup>();
    } else {
        SpawnCardGroup<CardGroup>();
    }
}

// Picks the source of the letters: a seed other than 0 comes first, even in a daily game, then the
// lineup of the daily challenge, and otherwise a new state made with the clock.
void State::CreateWordState(const GameLoadingData& gameData) {
    if (gameData.m_seed != 0) {
        m_wordState = WordGameState::CreateStateWithSeed(GetDealRules().m_recipe, gameData.m_seed);
    } else if (GetIsDailyMode()) {
        const auto challenge = gameData.GetDailyChallengeData();
        if (!challenge)
            throw std::invalid_argument("A daily game needs its challenge");
        m_wordState.emplace(gameData.m_dailyChallengeInfo->m_challengeID, challenge->m_lineup);
    } else {
        const SystemClock systemClock;
        // The reference may point to the local systemClock, which therefore has to be declared
        // before it and outlive the call below.
        const Clock& clock = m_localUser.m_clock ? *m_localUser.m_clock : systemClock;
        m_wordState = WordGameState::CreateNewGameState(GetDealRules().m_recipe, clock);
    }
}

// Settles how many cards to deal and how many turns there are, then deals. A dealSize of 0 means
// that no mode has fixed the number and each group uses its own count.
void State::DealFirstCards(const GameLoadingData& gameData) {
    int dealSize = 0;
    if (m_adventureModeData) {
        // Difficulty 3 gives 3 + 4 = 7 cards.
        dealSize = m_adventureModeData->m_difficulty + ADVENTURE_BASE_CARDS;
    } else if (const auto challenge = gameData.GetDailyChallengeData()) {
        // GetFirstUnpassedChapter returns 0 for an empty list too, so its result is a usable index
        // only after this check.
        if (challenge->m_chapters.empty())
            throw std::runtime_error("the daily challenge has no chapters");
        const int chapter = ChallengeGameManager::GetFirstUnpassedChapter(*challenge);
        dealSize = static_cast<int>(challenge->m_chapters.at(chapter).m_word.size());
        // With five chapters of which the first two are passed, chapter is 2: the deal is as long
        // as the third word and 5 - 2 = 3 turns remain.
        m_turnsRemaining = static_cast<int>(challenge->m_chapters.size()) - chapter;
    }
    // This and the preview check come last on purpose, as they replace any number of turns set
    // earlier. If both apply, the preview wins.
    if (glyph::GetIsAdventureMode(gameData.m_gameMode))
        m_turnsRemaining = 1;
    if (GetGameMode() == GameMode::PREVIEW)
        m_turnsRemaining = PREVIEW_TURNS;

    // Each group is initialized, but one whose count is 0 gets no deal. A dealSize above 0 applies
    // to every group alike.
    for (const auto& group : m_cardGroups) {
        group->Initialize(*this);
        if (const int count = dealSize > 0 ? dealSize : group->GetCardsToSpawnCount(); count > 0)
            AddAction(GetSpawnCardsAction(GetWordState(), count, *group));
    }
    // The deals of all groups are added first and then run together.
    DoGameActionsLoop();
}

// Builds one group per entry of the puzzle's data, in the order given. It adds the deals but
// doesn't run them; that takes a later DoGameActionsLoop.
void State::InitializePuzzleCardGroups(std::span<const CardGroupData> cardGroupData) {
    for (const CardGroupData& data : cardGroupData) {
        CardGroup& group = SpawnCardGroup(data.m_type);
        group.SetCardsToSpawn(data.m_handSize);
        group.Initialize(*this);
        if (data.m_handSize > 0)
            AddAction(GetSpawnCardsAction(GetWordState(), data.m_handSize, group));
    }
}

// For a game that already exists: swaps in the local user and sets up the manager again, without
// dealing cards or touching players and score itself. The manager gets no loading data here,
// whereas the other overload hands it on.
void State::Reinitialize(const LocalUser& you, std::shared_ptr<GameMetaData> gameMetaData) {
    m_localUser = you;
    m_gameManager.Initialize(*this, std::move(gameMetaData), nullptr);
}

void State::Reinitialize(const LocalUser& you, const GameLoadingData& gameData) {
    m_localUser = you;
    m_gameManager.Initialize(*this, gameData.m_gameMetaData, &gameData);
}

// Brings the players in line with the seats, index by index. It can run on a game that has none
// yet as well as on one with players, and it also stores the local user.
void State::RefreshPlayers(const LocalUser& you, GameMetaData& gameMetaData, GameMode initialGameMode) {
    m_localUser = you;
    const bool isMatchmade = gameMetaData.GetIsMatchmade();
    for (int index = 0; index < std::ssize(gameMetaData.m_players); ++index) {
        // A copy, so that moving it into a new player below leaves the metadata whole.
        GameMetaData::Seat seat = gameMetaData.m_players[index];
        GamePlayer* player = GetPlayer(index);
        if (!player) {
            // Seats are visited in order, so a missing player is appended at the index of their
            // seat. The mode and entry are set here, and the refresh below is skipped.
            m_players.emplace_back(std::move(seat), initialGameMode);
            continue;
        }
        // In a matchmade game your own seat is filled from the local user, in both the player and
        // the metadata. The local user must have an entry here, because the seat is dereferenced.
        if (isMatchmade && index == GetYourPlayerIndex()) {
            player->m_playerEntry = seat = you.m_playerEntry;
            gameMetaData.SetPlayer(*seat, index, GetYourUserID());
        }
        // UNDECIDED means that the caller has no mode to set, so a mode already chosen by an
        // existing player survives.
        if (initialGameMode != GameMode::UNDECIDED)
            player->m_gameMode = initialGameMode;
        RefreshEntry(*player, seat, isMatchmade);
        if (!player->m_gameStats)
            player->m_gameStats.emplace();
    }
}

// Compares your characters and upgrades with what the provider now offers, and adds an action if
// they differ. The change is made when that action runs, so the caller has to run the action loop.
void State::UpdateUpgradeData(bool isNewGame, const IUpgradeDataProvider* upgradeDataProvider) {
    GamePlayer* you = GetYourGamePlayer();
    if (!you || !upgradeDataProvider || GetIsAboutToEndGame())
        return;
    const UpgradeData upgrades = upgradeDataProvider->GetUpgradeData();

    // Characters can be changed until each player has had a turn. After that they only gain levels.
    std::optional<std::vector<Character>> targets;
    // With two players, characters can still change while 0 or 1 turns have elapsed; from 2 on
    // this branch holds. Levels are raised in place before the copy, so targets equals the
    // player's own list, or stays empty if there is none.
    if (GetTurnsElapsed() >= std::ssize(m_players)) {
        if (you->m_characters)
            RefreshLevels(*you->m_characters, upgrades);
        targets = you->m_characters;
    } else if (m_adventureModeData) {
        // An adventure brings its own characters, so the choice saved for the mode isn't
        // consulted. Their levels are renewed in the adventure data itself.
        RefreshLevels(m_adventureModeData->m_usedCharacters, upgrades);
        targets = m_adventureModeData->m_usedCharacters;
    } else {
        targets = upgradeDataProvider->GetCharactersForMode(you->m_gameMode);
        RefreshLevels(*targets, upgrades);
    }

    // Without this test each call would add another action to the log, even with nothing to
    // change. The action carries both the old and the new characters.
    if (GetAreCharactersDifferent(*you, targets) || UpgradeData::GetDifference(upgrades, you->m_currentUpgradeData))
        AddAction(UpdateUpgradesActionData(GetYourPlayerIndex(), isNewGame, upgrades, you->m_characters, targets)
                      .CreateAction());
}

} // namespace glyph
