/*
 * Builds a SoundBank from an asset folder: project.json first, then the event files, whose events
 * name groups, parameters and instruments of the project. The Describe functions tie JSON fields
 * to members and refuse values that break a rule, while the codecs turn text in the notation into
 * chords, phrases and keys. A reference at first only keeps its JSON; once the event is read,
 * ResolveNames turns it into an index. Such an index is a position in the project's lists, so
 * these must be complete before an event is resolved and must keep their order afterwards.
 */
#include "engine/audio/SoundBank.h"

#include "core/Assets.h"
#include "core/Record.h"

namespace glyph {
namespace {

// A loop of shorter steps would be a buzz, and at zero would never let the mixer go.
constexpr float SHORTEST_STEP = 0.01f;

// Reads a text in the notation. Banks are never written.
template <class T, auto PARSE>
struct NotationCodec {
    static Json Write(const T&, JsonForm) { return {}; }
    static void Read(const Json& json, T& value, JsonForm) {
        try {
            // The braces also wrap a parser's plain result in a struct, as with ParseKey, whose
            // value becomes a Key's m_value.
            value = T{PARSE(json.AsString())};
        } catch (const std::invalid_argument& error) {
            // The parser sees only the text, so its complaint is passed on through the JSON value
            // it came from. Exceptions of other types go through unchanged.
            json.Refuse(error.what());
        }
    }
};

// Gives the position of the first match, or nothing. The projection says what to compare in each
// element, so that a list of pairs can be searched by its first member.
template <class Names, class Projection = std::identity>
std::optional<size_t> FindName(const Names& names, std::string_view name, Projection projection = {}) {
    const auto found = std::ranges::find(names, name, projection);
    return found != names.end() ? std::optional<size_t>(found - names.begin()) : std::nullopt;
}

template <class Names, class Projection = std::identity>
void Resolve(BankReference& reference, const Names& names, Projection projection = {}) {
    // An event that names no group or chord parameter keeps index 0, which makes the project's
    // first entry the default.
    if (!reference)
        return;
    const auto index = FindName(names, reference.m_name.AsString(), projection);
    if (!index)
        reference.m_name.Refuse("the project has no " + reference.m_name.AsString());
    // Relies on Refuse not having returned for an unknown name, as index is empty then.
    reference.m_index = *index;
}

// Needs the finished lists of the bank, and covers every reference an event holds: its own two,
// each layer's instrument, and the parameters of the layer's conditions and variations.
void ResolveNames(SoundEvent& event, const SoundBank& bank) {
    Resolve(event.m_group, bank.m_groups);
    Resolve(event.m_chordParameter, bank.m_parameters);
    for (SoundLayer& layer : event.m_layers) {
        // Instruments are kept as pairs of name and settings. The index is the place in that
        // order, not a key.
        Resolve(layer.m_instrument, bank.m_instruments, &std::pair<std::string, Instrument>::first);
        for (ParameterRange& condition : layer.m_conditions)
            Resolve(condition.m_parameter, bank.m_parameters);
        for (Variation& variation : layer.m_variations)
            Resolve(variation.m_parameter, bank.m_parameters);
    }
}

} // namespace

// These specializations must stand before the Describe functions, whose fields use them: a
// specialization may not follow the first use that would instantiate the general template.
template <>
struct JsonCodec<Chord> : NotationCodec<Chord, Chord::Parse> {};
template <>
struct JsonCodec<Phrase> : NotationCodec<Phrase, Phrase::Parse> {};
template <>
struct JsonCodec<SoundLayer::Key> : NotationCodec<SoundLayer::Key, ParseKey> {};

template <>
struct JsonCodec<BankReference> {
    static Json Write(const BankReference& reference, JsonForm) { return reference.m_name; }
    // The codec has no bank to search, so any JSON value is accepted here and m_index stays 0. A
    // wrong name comes to light only in Resolve.
    static void Read(const Json& json, BankReference& reference, JsonForm) { reference.m_name = json; }
};

void Instrument::Describe(RecordTable<Instrument>& table) {
    table.Field("bank", &Instrument::m_bank)
        .Field("preset", &Instrument::m_preset)
        .Field("velocity", &Instrument::m_velocity)
        .Field("db", &Instrument::m_decibels)
        .Field("reverb", &Instrument::m_reverb)
        .Field("brightness", &Instrument::m_brightness)
        .Field("attack", &Instrument::m_attack)
        .Field("release", &Instrument::m_release);
}

// An end that is left out keeps the limit of float, so a range with only "from" at 0.5 has no
// upper bound in practice.
void ParameterRange::Describe(RecordTable<ParameterRange>& table) {
    table.Field("parameter", &ParameterRange::m_parameter)
        .Field("from", &ParameterRange::m_from)
        .Field("to", &ParameterRange::m_to)
        .AfterReading([](const ParameterRange& range) {
            if (!range.m_parameter)
                throw JsonError("a range needs a parameter");
        });
}

void Variation::Describe(RecordTable<Variation>& table) {
    // Takes over "parameter", "from" and "to", so a variation is written as a range with amounts
    // added.
    table.Inherit<ParameterRange>()
        .Field("tones", &Variation::m_tones)
        .Field("semitones", &Variation::m_semitones)
        .Field("db", &Variation::m_decibels)
        .Field("speed", &Variation::m_speed)
        .Field("steps", &Variation::m_steps)
        .AfterReading([](const Variation& variation) {
            // The change grows across the width, so the width must be positive and finite. With
            // both ends left out, the subtraction overflows to infinity and is refused; with only
            // "from" at 0.5 it rounds to the largest float and is refused too. From 0.2 to 0.8
            // gives 0.6 and passes.
            const float width = variation.m_to - variation.m_from;
            if (width <= 0 || width >= std::numeric_limits<float>::max() || variation.m_speed < 0)
                throw JsonError("a variation needs a rising range, and cannot slow down");
        });
}

void SoundLayer::Describe(RecordTable<SoundLayer>& table) {
    table.Field("on", &SoundLayer::m_instrument)
        .Field("play", &SoundLayer::m_phrase)
        .Field("above", &SoundLayer::m_lowestKey)
        .Field("delay", &SoundLayer::m_delay)
        .Field("step", &SoundLayer::m_step)
        .Field("hold", &SoundLayer::m_hold)
        .Field("steps", &SoundLayer::m_stepLimit)
        .Field("db", &SoundLayer::m_decibels)
        .Field("pan", &SoundLayer::m_pan)
        .Field("bend", &SoundLayer::m_bend)
        .Field("drift", &SoundLayer::m_drift)
        .Field("legato", &SoundLayer::m_isLegato)
        .Field("when", &SoundLayer::m_conditions)
        .Field("vary", &SoundLayer::m_variations)
        .AfterReading([](const SoundLayer& layer) {
            if (!layer.m_instrument || layer.m_phrase.m_steps.empty())
                throw JsonError("a layer needs an instrument and a phrase");
            // A missing hold counts as 1 here only to pass the test; the layer still has none. A
            // hold that is given must be above zero.
            if (layer.m_step < SHORTEST_STEP || layer.m_hold.value_or(1) <= 0)
                throw JsonError("the step or the hold is too short");
        });
}

void SoundEvent::Describe(RecordTable<SoundEvent>& table) {
    table.Field("group", &SoundEvent::m_group)
        .Field("chord", &SoundEvent::m_chordParameter)
        .Field("loop", &SoundEvent::m_loops)
        .Field("db", &SoundEvent::m_decibels)
        .Field("layers", &SoundEvent::m_layers);
}

void SoundBank::Describe(RecordTable<SoundBank>& table) {
    table.Field("soundFont", &SoundBank::m_soundFont)
        .Field("groups", &SoundBank::m_groups)
        .Field("parameters", &SoundBank::m_parameters)
        .Field("chords", &SoundBank::m_chords)
        .Field("instruments", &SoundBank::m_instruments)
        .AfterReading([](const SoundBank& bank) {
            // Index 0 stands for a group or parameter that an event leaves out, so both lists need
            // at least one entry. Instruments may be missing here, since a layer that names an
            // unknown one is refused when its event is resolved.
            if (bank.m_groups.empty() || bank.m_parameters.empty() || bank.m_chords.empty())
                throw JsonError("a project needs a group, a parameter and a chord");
        });
}

SoundBank SoundBank::Load(const std::filesystem::path& folder) {
    auto bank = LoadTable<SoundBank>((folder / "project.json").string());
    for (const auto& file : Assets::List(folder / "events", ".json")) {
        ReadJsonAsset(file.string(), [&](const Json& events) {
            for (const auto& [name, json] : events.AsObject()) {
                auto event = FromJsonValue<SoundEvent>(json, JsonForm::TABLE);
                // Comes before the move into the map, and while the JSON is at hand, so that a bad
                // name stops the loading instead of leaving index 0 in its place.
                ResolveNames(event, bank);
                // Names are shared by all event files. When one is already in the map, emplace
                // leaves the first definition alone, and the error is reported against the second.
                if (!bank.m_events.emplace(name, std::move(event)).second)
                    json.Refuse(name + " is defined twice");
            }
        });
    }
    return bank;
}

std::optional<size_t> SoundBank::FindParameter(std::string_view name) const {
    return FindName(m_parameters, name);
}

std::optional<size_t> SoundBank::FindGroup(std::string_view name) const {
    return FindName(m_groups, name);
}

} // namespace glyph
