// A small game whose letters a test lays out itself. It is played by "you", and in co-op with a partner whose id is of
// the server's form, so that the game with them has a file.
#pragma once

#include "rules/actions/MoveAction.h"
#include "rules/cards/State.h"
#include "rules/modes/GameStart.h"
#include "rules/words/WordManager.h"

namespace glyph {

class GameFixture {
public:
    static constexpr std::string_view WORDS = "ACT 20\nCAT 10\nCATS 10\nDOG 10\nGOD 70\nSASS 80\nTAT 71\n";

    explicit GameFixture(GameMode gameMode, Loadout loadout = {}, std::string_view words = WORDS)
        : m_words(words), m_loadout(std::move(loadout)), m_gameData{.m_gameMode = gameMode, .m_seed = 1} {
        m_you.m_playerEntry.m_upgradeData = m_loadout.m_upgradeData;
        m_gameData.m_gameMetaData = std::make_shared<GameMetaData>();
        m_gameData.m_gameMetaData->m_players = {m_you.m_playerEntry};
        if (GetIsCoopMode(gameMode))
            m_gameData.m_gameMetaData->m_players.push_back(m_partner.m_playerEntry);
        m_state = CreateNewGame(m_you, m_gameData, &m_loadout);
    }

    State& operator*() const { return *m_state; }
    State* operator->() const { return m_state.get(); }

    // Behind the log's back: do this before the moves that a test undoes.
    void Lay(std::string_view letters) const { Lay(m_state->GetBoardGroupIndex(), letters); }
    void Lay(int groupIndex, std::string_view letters) const {
        m_state->GetGroup(groupIndex).SetCards(ToUtf16(letters));
    }

    void Move(int from, int to) const { Move(m_state->GetBoardGroupIndex(), from, m_state->GetBoardGroupIndex(), to); }
    void Move(int fromGroup, int from, int toGroup, int to) const {
        m_state->DoGameAction(MoveActionData(from, to, fromGroup, toGroup).CreateAction());
    }

    std::string GetBoard() const { return m_state->GetBoardGroup().GetWord(); }

    // Such as "Move Match EndTurn".
    std::string GetLog(int firstIndex) const {
        std::string log;
        for (const BaseAction* action : m_state->GetActionsOfType<BaseAction>(firstIndex)) {
            const std::string_view name = action->GetClassName();
            log += (log.empty() ? "" : " ") + std::string(name.substr(0, name.rfind("Action")));
        }
        return log;
    }

    // First, so that the words outlive the game.
    ScopedWordList m_words;
    LocalUser m_you{PlayerEntry("you", "You")};
    LocalUser m_partner{PlayerEntry("0123456789abcdef01234567", "Partner")};
    Loadout m_loadout;
    GameLoadingData m_gameData;
    std::shared_ptr<State> m_state;
};

} // namespace glyph
