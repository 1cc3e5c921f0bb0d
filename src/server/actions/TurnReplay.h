// Plays what a client says was played again, with the rules, so that no score or turn count is taken on its word.
#pragma once

#include "rules/characters/Character.h"
#include "server/Request.h"

namespace glyph {

class State;
struct DailyChallengeInfo;

struct ReplayedGame {
    int64_t m_score = 0;
    int m_turnsRemaining = 0;
    int m_activePlayerIndex = 0;
    // Of what the rules read at the end, for the next turn's start to be held to.
    std::string m_endDigest;
    // The first player's, as the game ended with them.
    std::vector<Character> m_characters;
    // The game as the rules left it.
    std::shared_ptr<const State> m_state;
};

// The digest of the state as it stands, as ReplayedGame::m_endDigest has it.
std::string GetRulesDigest(const State& state);
// Where the state's generator stands, which the digest leaves out, as the document writes it.
std::string GetGeneratorText(const State& state);

// A co-op turn, from the state at its start through the actions queued after it. Refuses with CONFLICT a log that
// the rules do not give, or whose end differs from what the client sent. Throws Refusal only.
ReplayedGame ReplayCoopTurn(const State& sent);

// A daily game, from a new game of that day's letters begun with the upgrades and characters that its log begins
// with, at the chapter where its turns say it began. Refuses as ReplayCoopTurn does.
ReplayedGame ReplayDailyGame(const State& sent, const DailyChallengeInfo& challenge);

// A co-op game's first turn, from a new game that the rules deal for its mode, its seed and the upgrades that its log
// begins with: its turns, hands, letters and bag are not the sender's to say. Refuses as ReplayCoopTurn does.
ReplayedGame ReplayNewCoopGame(const State& sent);

// A finished game of a mode that keeps high scores, from the deal that the rules give its mode, seed and the upgrades
// that its log begins with. Refuses as ReplayCoopTurn does, and a game with turns left.
ReplayedGame ReplayFinishedGame(const State& sent);

// A first turn as ReplayNewCoopGame plays it, and any other as ReplayCoopTurn does.
ReplayedGame ReplayCoopUpload(const State& sent);

} // namespace glyph
