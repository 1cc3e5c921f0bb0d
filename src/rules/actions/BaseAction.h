// Every change to a game is an action in its log. All that an action needs to be undone, or done again on another
// device, is in its record. How it looks is the board's business, which tells actions apart by class.
#pragma once

#include "core/RecordFwd.h"

#include <functional>
#include <memory>
#include <string_view>

namespace glyph {

class BaseAction;
class State;

using ActionPtr = std::shared_ptr<BaseAction>;

struct GameActionData : PolymorphicRecord {
    // A new action around a copy of this record.
    virtual ActionPtr CreateAction() const = 0;
};

class BaseAction : public PolymorphicRecord {
public:
    // When redoing, an action follows its record: it draws nothing, and queues nothing, since whatever it queued the
    // first time is in the log already. Both throw when the record does not fit the game.
    virtual void Do(State& state, bool redoing) = 0;
    virtual void Undo(State& state) = 0;

    virtual const GameActionData& GetGameActionData() const = 0;
    virtual std::string_view GetClassName() const = 0;

    // Null for an action of another class.
    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(this);
    }
    template <class T>
    T* As() {
        return dynamic_cast<T*>(this);
    }
    template <class T>
    bool Is() const {
        return As<T>() != nullptr;
    }
};

// The base of the record of an Action.
template <class Action>
struct GameActionDataOf : GameActionData {
    ActionPtr CreateAction() const final {
        return std::make_shared<Action>(static_cast<const typename Action::Data&>(*this));
    }
};

template <class T>
class GameAction : public BaseAction {
public:
    using Data = T;

    template <class Action>
    static void Describe(RecordTable<Action>& table) {
        table.Field("m_data", &GameAction::m_data);
    }

    GameAction() = default;
    explicit GameAction(T data) : m_data(std::move(data)) {}

    const T& GetGameActionData() const final { return m_data; }

    T m_data;
};

using OnActionComplete = std::function<void(bool success, BaseAction& action)>;

// An action that plays moves of its own, and says when it has made the last.
class ICompleteAction {
public:
    void SetCompleteCallback(OnActionComplete callback) { m_completeAction = std::move(callback); }

protected:
    ~ICompleteAction() = default;

    void ReportComplete(BaseAction& action) const {
        if (m_completeAction)
            m_completeAction(true, action);
    }

private:
    OnActionComplete m_completeAction;
};

} // namespace glyph
