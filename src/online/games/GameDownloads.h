// Fetches a co-op game from the server, and hands it on to be played. Every callback here may be empty.
#pragma once

#include "core/Signal.h"
#include "online/requests/RequestPipeline.h"
#include "rules/modes/GameLoadingData.h"

namespace glyph {

class GameDownloads {
public:
    explicit GameDownloads(OnlineManager& hub) : m_hub(hub) {}

    // All of these show the overlay, and any failure on it.
    void DownloadAndPlayGame(const GameMetaData& metaData, OnWebRequest requestCallback, GameMode gameMode);
    // Takes a reply whose "data" holds a game.
    void OnGameDataDownloaded(bool success, const std::string& resultText, GameMode gameMode,
                              OnWebRequest requestCallback);
    // Downloads the game's document, if it has an address, and plays the game.
    void SendGetRequest(GameLoadingData gameLoadingData, GameMode gameMode, OnWebRequest requestCallback);

    // Tells the server that the results have been seen. Only `playAgain` shows the overlay.
    RoutineHandle AddResultView(bool playAgain, const GameMetaData& gameMetaData, GameMode gameMode);

    // Enough to name the game with that player. With none, the second seat is empty.
    GameMetaData GetTemporaryMetaData(std::optional<std::string> otherPlayerID = {}) const;

    // Throws std::invalid_argument for a path that would leave its bucket.
    std::string GetGameBucketURL(std::string endUrl) const;

    // For the loader.
    Signal<const GameLoadingData&> m_gameReady;
    // For the mode select screen, as a co-op choice.
    Signal<const GameLoadingData&> m_modeChoiceNeeded;
    // The server had no next game to offer, so the running one is to be played again.
    Signal<> m_playAgainWanted;

private:
    // Both throw for what cannot be read. The first gives none when the reply holds no game.
    std::optional<GameLoadingData> ParseGameLoadingData(const Json& data) const;
    std::shared_ptr<State> ParseState(const Json& gameData, GameMetaData& metaData) const;

    Routine Download(GameLoadingData gameLoadingData, GameMode gameMode, OnWebRequest requestCallback);
    Routine ViewResults(bool playAgain, GameMetaData gameMetaData, GameMode gameMode);
    void LoadGame(GameLoadingData gameLoadingData, GameMode gameMode);
    void ReportUnreadable(const std::exception& error, const OnWebRequest& requestCallback);

    OnlineManager& m_hub;
};

} // namespace glyph
