// The actions that read and write the player's save, by key: what a tutorial remembers from one run to the next.
#include "core/Record.h"
#include "engine/script/ScriptMachine.h"
#include "progress/PlayerProgress.h"

namespace glyph::tutorial {
namespace {

SaveGameManager& GetSave() {
    return PlayerProgress::Instance().m_save;
}

bool GetIsNamed(const ScriptValue<std::string>& key) {
    return !key.GetIsNone() && !key.Get().empty();
}

template <class T>
T GetStored(const SaveGameManager& save, std::string_view key, const T& fallback) {
    if constexpr (std::is_same_v<T, int>)
        return save.GetInt(key, fallback);
    else if constexpr (std::is_same_v<T, float>)
        return save.GetFloat(key, fallback);
    else
        return save.GetString(key, fallback);
}

template <class T>
void Store(SaveGameManager& save, std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, int>)
        save.SetInt(key, value);
    else if constexpr (std::is_same_v<T, float>)
        save.SetFloat(key, value);
    else
        save.SetString(key, value);
}

// Keys and the values or variables that go with them, one for one. A key may have no partner only at the end of a
// list that is longer than the keys.
template <class T>
struct KeyedList {
    void Read(ScriptReader& reader, const char* partners) {
        reader.Read("keys", m_keys).Read(partners, m_partners);
        if (m_keys.size() > m_partners.size())
            reader.Refuse(fmt::format("there are {} keys and only {} {}", m_keys.size(), m_partners.size(), partners));
    }

    std::vector<ScriptValue<std::string>> m_keys;
    std::vector<ScriptValue<T>> m_partners;
};

// <SaveGameManagerGetInt keys="Seen,Score" variables="$Seen,$Score"/>: each variable keeps its value when the key is
// not in the save.
template <class T>
class GetAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { m_list.Read(reader, "variables"); }
    void OnEnter() override {
        const SaveGameManager& save = GetSave();
        for (size_t i = 0; i < m_list.m_keys.size(); ++i) {
            if (GetIsNamed(m_list.m_keys[i])) {
                ScriptValue<T>& variable = m_list.m_partners[i];
                variable.Set(GetStored(save, m_list.m_keys[i].Get(), variable.Get()));
            }
        }
        Finish();
    }

    KeyedList<T> m_list;
};

// <SaveGameManagerSetInt keys="Seen" values="1"/>: saved with whatever is saved next.
template <class T>
class SetAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { m_list.Read(reader, "values"); }
    void OnEnter() override {
        SaveGameManager& save = GetSave();
        for (size_t i = 0; i < m_list.m_keys.size(); ++i) {
            if (GetIsNamed(m_list.m_keys[i]))
                Store(save, m_list.m_keys[i].Get(), m_list.m_partners[i].Get());
        }
        Finish();
    }

    KeyedList<T> m_list;
};

[[maybe_unused]] const bool ARE_ACCESSORS_SCRIPTED =
    ScriptAction::Register<GetAction<int>>("SaveGameManagerGetInt") &&
    ScriptAction::Register<GetAction<float>>("SaveGameManagerGetFloat") &&
    ScriptAction::Register<GetAction<std::string>>("SaveGameManagerGetString") &&
    ScriptAction::Register<SetAction<int>>("SaveGameManagerSetInt") &&
    ScriptAction::Register<SetAction<float>>("SaveGameManagerSetFloat") &&
    ScriptAction::Register<SetAction<std::string>>("SaveGameManagerSetString");

// <SaveGameManagerHasKey key="IntroDone" variable="$Done" trueEvent="Skip" falseEvent="Play"/>
class SaveGameManagerHasKey final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("key", m_key)
            .Read("variable", m_variable)
            .ReadEvent("trueEvent", m_trueEvent)
            .ReadEvent("falseEvent", m_falseEvent);
    }
    void OnEnter() override {
        Finish();
        if (GetIsNamed(m_key))
            m_variable.Set(GetSave().HasKey(m_key.Get()));
        SendEvent(m_variable.Get() ? m_trueEvent : m_falseEvent);
    }
    void Reset() override { m_key = ScriptValue<std::string>(""); }

    ScriptValue<std::string> m_key;
    ScriptValue<bool> m_variable;
    std::string m_trueEvent;
    std::string m_falseEvent;
};
REGISTER_SCRIPT_ACTION(SaveGameManagerHasKey);

// <SaveGameManagerDeleteKey key="IntroDone"/>
class SaveGameManagerDeleteKey final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Read("key", m_key); }
    void OnEnter() override {
        if (GetIsNamed(m_key))
            GetSave().DeleteKey(m_key.Get());
        Finish();
    }
    void Reset() override { m_key = ScriptValue<std::string>(""); }

    ScriptValue<std::string> m_key;
};
REGISTER_SCRIPT_ACTION(SaveGameManagerDeleteKey);

// <SaveGameManagerDeleteAll/>: the whole save, as for a player who starts again.
class SaveGameManagerDeleteAll final : public ScriptAction {
    void OnEnter() override {
        GetSave().DeleteAll();
        Finish();
    }
};
REGISTER_SCRIPT_ACTION(SaveGameManagerDeleteAll);

// A variable of any type as it is kept under a key: {"type": "Int", "value": 3}. An object is kept by its type alone,
// since what it names does not outlive the run.
Json WriteVariable(const ScriptData& data) {
    Json json(Json::Object{});
    json.Set("type", GetScriptTypeName(GetScriptType(data)));
    std::visit(
        [&json](const auto& value) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, Handle<Node>>)
                json.Set("value", Json(value));
        },
        data);
    return json;
}

// <SaveGameManagerSaveVariable key="Progress" variable="$Step"/>: saved at once.
class SaveGameManagerSaveVariable final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("key", m_key).Require("variable").Read("variable", m_variable);
    }
    void OnEnter() override {
        if (!m_key.Get().empty()) {
            GetSave().SetString(m_key.Get(), WriteVariable(*m_variable.m_variable).Write());
            GetSave().Save();
        }
        Finish();
    }

    ScriptValue<std::string> m_key;
    ScriptVariableRef m_variable;
};
REGISTER_SCRIPT_ACTION(SaveGameManagerSaveVariable);

// <SaveGameManagerLoadVariable key="Progress" variable="$Step"/>: only a value of the variable's own type is taken.
class SaveGameManagerLoadVariable final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("key", m_key).Require("variable").Read("variable", m_variable);
    }
    void OnEnter() override {
        Finish();
        const std::string text = m_key.Get().empty() ? "" : GetSave().GetString(m_key.Get());
        if (text.empty() || !m_variable.m_variable)
            return;
        ScriptData& data = *m_variable.m_variable;
        TryReadJson(text, [&data](const Json& json) {
            if (!json.GetIsObject() || json["type"].AsString() != GetScriptTypeName(GetScriptType(data)))
                return;
            const Json& value = json["value"];
            std::visit(
                [&value](auto& variable) {
                    using T = std::decay_t<decltype(variable)>;
                    if constexpr (std::is_same_v<T, bool>)
                        variable = value.AsBool();
                    else if constexpr (std::is_same_v<T, int>)
                        variable = value.AsInt();
                    else if constexpr (std::is_same_v<T, float>)
                        variable = static_cast<float>(value.AsDouble());
                    else if constexpr (std::is_same_v<T, std::string>)
                        variable = value.AsString();
                },
                data);
        });
    }

    ScriptValue<std::string> m_key;
    ScriptVariableRef m_variable;
};
REGISTER_SCRIPT_ACTION(SaveGameManagerLoadVariable);

} // namespace
} // namespace glyph::tutorial
