// The rules that only some games have live in mode managers. A game's manager attaches those it needs, and tells them
// and the card groups when a turn ends.
#pragma once

#include <memory>
#include <vector>

namespace glyph {

class State;
struct GameLoadingData;
struct GameMetaData;

class ModeManager {
public:
    explicit ModeManager(State& state) : m_state(state) {}
    virtual ~ModeManager() = default;

    // Before the groups refill, and after.
    virtual void OnTurnComplete(bool /*redoing*/) {}
    virtual void PostTurnComplete(bool /*redoing*/) {}
    virtual void UndoTurnComplete(int /*turnsRemaining*/) {}

protected:
    State& m_state;
};

class GameManager {
public:
    // Unless forced, a later call only passes on the newer metadata. The loading data may be null.
    void Initialize(State& state, std::shared_ptr<GameMetaData> gameMetaData, const GameLoadingData* gameLoadingData,
                    bool force = false);
    void Cleanup() { m_modeManagers.clear(); }

    // Null when the game has none of that class.
    template <class T>
    T* GetModeManager() const {
        for (const auto& modeManager : m_modeManagers) {
            if (auto* found = dynamic_cast<T*>(modeManager.get()))
                return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<ModeManager>>& GetModeManagers() const { return m_modeManagers; }

    void OnTurnComplete(State& state, bool redoing);
    void UndoTurnComplete(int turnsRemaining);

private:
    bool m_initialized = false;
    std::vector<std::unique_ptr<ModeManager>> m_modeManagers;
};

} // namespace glyph
