// Damages game documents, and does to one all that the game may do to a document from outside.
#pragma once

#include "core/RandomSource.h"
#include "core/Record.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"
#include "rules/modes/GameStart.h"

namespace glyph {

// Replaces, drops or repeats one value somewhere in it.
inline void DamageDocument(Json& document, RandomSource& random) {
    std::vector<Json*> values{&document};
    for (size_t next = 0; next < values.size(); ++next) {
        if (values[next]->GetIsArray()) {
            for (Json& element : values[next]->AsArray())
                values.push_back(&element);
        } else if (values[next]->GetIsObject()) {
            // The bag would otherwise take most of the damage.
            for (auto& [name, member] : values[next]->AsObject()) {
                if (name != "m_tiles" || random.Range(0, 8) == 0)
                    values.push_back(&member);
            }
        }
    }
    const auto pick = [&](auto& list) -> auto& {
        return list[random.Range(0, static_cast<int>(std::size(list)))];
    };
    constexpr int64_t NUMBERS[] = {-1, 0, 1, 2, 3, 7, 24, 64, 65, INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN};
    Json& value = *pick(values);
    if (value.GetIsNumber())
        value = pick(NUMBERS);
    else if (value.GetIsArray() && !value.AsArray().empty() && random.Range(0, 2) == 0)
        value.AsArray().push_back(Json(pick(value.AsArray())));
    else
        value = random.Range(0, 2) == 0 ? Json() : Json(*pick(values));
}

// Whether it was accepted as a game. Any step may throw, which its real callers catch.
inline bool PlayDocument(std::string_view text) {
    const GameLoadingData gameData{.m_state = LoadStateSoft(text)};
    const auto state = LoadState({PlayerEntry("first", "Ada")}, gameData);
    if (!state)
        return false;
    const auto attempt = [](auto step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    attempt([&] { CloneState(*state)->DoGameActionsLoop(false); });
    attempt([&] { state->DoGameActionsLoop(true); });
    attempt([&] { CloneState(*state)->UnwindToActionIndex(0); });
    attempt([&] { state->CancelActions(true, false); });
    attempt([&] { state->DoFindMatchAction(); });
    attempt([&] { state->DoSubmitTurnAction(); });
    attempt([&] { ToJson(*state); });
    return true;
}

} // namespace glyph
