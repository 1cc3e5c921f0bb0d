// Finds the clip sets among the assets and reads them, refusing every name and value that means nothing.
#include "core/Assets.h"
#include "engine/animation/ClipSet.h"
#include "engine/math/ParseValue.h"
#include "engine/templates/TemplateSource.h"

#include <fmt/core.h>

#include <ranges>

namespace glyph {
namespace {

constexpr int MAX_EXTENSION_DEPTH = 8;

// Keeps the files, the place where each set is defined and the sets read so far. Sources point
// into the files, and animators hold pointers to the sets, so nothing is removed from here.
struct Library {
    static Library& Get() {
        // If an exception leaves the lambda, the static stays uninitialised and the next call
        // builds the library afresh.
        static Library library = [] {
            Library assets;
            for (const auto& file : Assets::List("clips", ".xml"))
                assets.Add(std::make_unique<XmlFile>(file));
            return assets;
        }();
        return library;
    }

    void Add(std::unique_ptr<XmlFile> added) {
        // The file stays at one address while m_files grows, which the XmlPlace entries rely on.
        const XmlFile& file = *m_files.emplace_back(std::move(added));
        const auto define = [&](std::string_view name, pugi::xml_node element) {
            if (!m_sources.emplace(name, XmlPlace{&file, element}).second)
                file.Refuse(element, fmt::format("there is a clip set {} already", name));
        };
        // With any other root the whole file is one set, named after the file without its
        // extension. Otherwise each child is a set and must carry a name.
        if (file.GetRoot().name() != std::string_view("ClipSets"))
            return define(file.GetName().stem().string(), file.GetRoot());
        for (const auto element : file.GetRoot().children())
            define(file.Require(element, "name"), element);
    }

    std::vector<std::unique_ptr<XmlFile>> m_files;
    std::map<std::string, XmlPlace, std::less<>> m_sources;
    std::map<std::string, ClipSet, std::less<>> m_sets;
};

// Checks the attributes as well as the tag, so that a misspelt one is refused and not silently
// ignored.
void Expect(XmlPlace place, std::string_view tag, std::initializer_list<std::string_view> attributes) {
    if (place.m_element.name() != tag)
        place.Refuse(fmt::format("<{}> has no meaning here", place.m_element.name()));
    for (const auto attribute : place.m_element.attributes()) {
        if (std::ranges::count(attributes, std::string_view(attribute.name())) == 0)
            place.Refuse(fmt::format("<{}> has no {}", tag, attribute.name()));
    }
}

template <class T>
T Read(XmlPlace place, const char* name, T fallback = {}) {
    // Only an absent attribute gives the fallback. One that is there has to parse.
    const auto attribute = place.m_element.attribute(name);
    return attribute ? place.m_file->Reading(place.m_element, [&] { return ParseValue<T>(attribute.value()); })
                     : fallback;
}

// Which component is meant shows only on a real node, so any that has the field and can read the keys will do.
void CheckTrack(const ClipSet::Channel& channel, const Track& track) {
    std::string reason = fmt::format("nothing has a field {}", channel.m_field);
    const auto suits = [&](std::string_view className, const ComponentType& type) {
        const auto* field =
            channel.m_class.empty() || channel.m_class == className ? type.FindField(channel.m_field) : nullptr;
        // ReadFor throws when the keys do not suit the field's type. That rules out this class
        // only, and the reason is kept in case no other class will do.
        try {
            return field && (track.ReadFor(*field), true);
        } catch (const std::logic_error& error) {
            reason = fmt::format("{}: {}", channel.m_field, error.what());
            return false;
        }
    };
    if (!suits("Node", ComponentType::OfNode()) &&
        std::ranges::none_of(ComponentType::GetClasses(),
                             [&](const auto& entry) { return suits(entry.m_name, entry.m_getType()); }))
        throw std::invalid_argument(reason);
}

// Builds one set from its element and those it extends. It gathers layers, rests and targets on
// the way and moves the set out at the end, so each reader serves for a single ReadSet.
class SetReader {
public:
    ClipSet ReadSet(std::string_view name, XmlPlace place) {
        m_set.m_name = name;
        AddSet(place, 0);
        // Checked only when everything has been read, as an exit may lead to a state further down,
        // or to one that an extending set adds.
        for (const auto& [target, source] : m_targets) {
            if (!m_set.FindState(target))
                source.Refuse(fmt::format("there is no state {}", target));
        }
        for (ClipState& state : m_set.m_states) {
            // Rest tracks fill in the channels that a state does not move itself, so that it does
            // not inherit what the state before it left there. Going backwards lets the last rest
            // win: with alpha 1 in a base and 0.5 in the extending set, 0.5 is added and 1 is then
            // skipped. The lengths are settled by now, so a rest does not lengthen a state.
            for (const Track& rest : m_rests[state.m_layer] | std::views::reverse) {
                if (std::ranges::count(state.m_tracks, rest.GetChannel(), &Track::GetChannel) == 0)
                    state.m_tracks.push_back(rest);
            }
        }
        m_set.m_layerCount = static_cast<int>(m_layers.size());
        return std::move(m_set);
    }

private:
    void AddSet(XmlPlace place, int depth) {
        Expect(place, "Clips", {"name", "extends", "realTime"});
        // Bases are read before the set's own content, in the order they are listed, so what comes
        // later replaces what came earlier.
        for (const auto base : Split(place.m_element.attribute("extends").value())) {
            const auto source = Library::Get().m_sources.find(base);
            // The depth ends a circle of bases. A set that extends itself is entered at depths 0
            // to 8 and refused there.
            if (source == Library::Get().m_sources.end() || depth == MAX_EXTENSION_DEPTH)
                place.Refuse(fmt::format("the clip set {} is unknown, or built on itself", base));
            AddSet(source->second, depth + 1);
        }
        // Falls back to what the bases have set, so the attribute is inherited.
        m_set.m_isRealTime = Read(place, "realTime", m_set.m_isRealTime);
        AddLayer(place, "");
    }

    void AddLayer(XmlPlace place, std::string_view name) {
        // A known name keeps its number and a new one gets the next, so an extending set adds to
        // the layers of its base. The unnamed layer is registered first and is therefore 0; a
        // first named one gets 1.
        const int layer = m_layers.emplace(name, m_layers.size()).first->second;
        for (const auto element : place.m_element.children()) {
            const XmlPlace child{place.m_file, element};
            if (element.name() == std::string_view("Layer"))
                AddLayer(child, place.m_file->Require(element, "name"));
            else if (element.name() == std::string_view("Rest"))
                AddTracks(child, m_rests[layer]);
            else
                AddState(child, layer);
        }
    }

    void AddState(XmlPlace place, int layer) {
        Expect(place, "State", {"name", "length", "fade", "loop", "blend", "next", "when"});
        ClipState state{std::string(place.m_file->Require(place.m_element, "name")), layer};
        state.m_fade = Read<float>(place, "fade");
        state.m_loops = Read<bool>(place, "loop");
        state.m_blendParameter = Read<std::string>(place, "blend");
        // Only a state with this attribute can be entered from any other state of its layer. The
        // others are reached through exits or by request.
        if (place.m_element.attribute("when"))
            state.m_entry = {state.m_name, Read<std::vector<ClipTransition::Condition>>(place, "when")};

        for (const auto element : place.m_element.children()) {
            const XmlPlace child{place.m_file, element};
            if (element.name() == std::string_view("Track"))
                AddTracks(child, state.m_tracks);
            else if (element.name() != std::string_view("Event"))
                state.m_exits.push_back(ReadExit(child));
        }
        // Added after the exits written as elements. The animator takes the first open exit, so at
        // the end of the state those with conditions are tried before this one.
        if (const auto next = Read<std::string>(place, "next"); !next.empty()) {
            state.m_exits.push_back({next, {}, true});
            m_targets.emplace_back(next, place);
        }
        // Has to follow the tracks, whose lengths it measures.
        ReadTiming(place, state);

        // A state of a base set is replaced where it stands, so the first one stays the first.
        const auto old = std::ranges::find(m_set.m_states, state.m_name, &ClipState::m_name);
        (old != m_set.m_states.end() ? *old : m_set.m_states.emplace_back()) = std::move(state);
    }

    static void ReadTiming(XmlPlace place, ClipState& state) {
        float longest = 0;
        for (const Track& track : state.m_tracks)
            longest = std::max(longest, track.GetLength());
        // The events are gone through twice, because the length must be known before an event
        // without a time can be placed at the end.
        for (const auto element : place.m_element.children("Event"))
            longest = std::max(longest, Read<float>({place.m_file, element}, "time"));
        // The keys of a blended state stand for values of its parameter and not for seconds, so
        // they give it no length, and it ends at once unless one is written.
        state.m_length = Read(place, "length", state.m_blendParameter.empty() ? longest : 0);
        // A loop of length 0 would end each lap without spending any time, and Animator::Advance
        // would not come out of it.
        if (state.m_loops && state.m_length <= 0)
            place.Refuse("a loop needs a length");

        for (const auto element : place.m_element.children("Event")) {
            const XmlPlace child{place.m_file, element};
            Expect(child, "Event", {"time", "call"});
            const auto calls = place.m_file->Require(element, "call");
            // A time beyond the end is drawn back to it, since the animator sends nothing past the
            // length. With a length of 0.4, an event at 0.5 is sent at 0.4.
            state.m_events.push_back({std::min(Read(child, "time", state.m_length), state.m_length),
                                      place.m_file->Reading(element, [&] { return Event::ParseCalls(calls); })});
        }
        // The animator walks the events in order and stops at the first that is not yet due. A
        // stable sort keeps those of the same time as they were written.
        std::ranges::stable_sort(state.m_events, {}, &ClipState::TimedEvent::m_time);
    }

    ClipTransition ReadExit(XmlPlace place) {
        Expect(place, "Go", {"to", "if", "atEnd"});
        const std::string target(place.m_file->Require(place.m_element, "to"));
        m_targets.emplace_back(target, place);
        return {target, Read<std::vector<ClipTransition::Condition>>(place, "if"), Read<bool>(place, "atEnd")};
    }

    void AddTracks(XmlPlace place, std::vector<Track>& tracks) {
        for (const auto attribute : place.m_element.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "node" || name == "optional")
                continue;
            const auto dot = name.find('.');
            // The part before the dot is the class: "Sprite.alpha" gives "Sprite" and "alpha".
            // Without a dot, npos + 1 wraps round to 0 and the whole name is the field.
            const int channel = AddChannel({Read<std::string>(place, "node"),
                                            std::string(dot == std::string_view::npos ? "" : name.substr(0, dot)),
                                            std::string(name.substr(dot + 1)), Read<bool>(place, "optional")});
            const Track& track = tracks.emplace_back(channel, attribute.value());
            place.m_file->Reading(place.m_element, [&] { CheckTrack(m_set.m_channels[channel], track); });
        }
    }

    // Tracks for the same path, class and field share one channel, in whatever state or layer they
    // are. The animator's binding for it thus carries the last value from one state into the next.
    int AddChannel(ClipSet::Channel wanted) {
        auto& channels = m_set.m_channels;
        auto channel = std::ranges::find_if(channels, [&wanted](const ClipSet::Channel& other) {
            return other.m_path == wanted.m_path && other.m_class == wanted.m_class && other.m_field == wanted.m_field;
        });
        // New channels go at the end, so numbers already given to tracks stay valid.
        if (channel == channels.end())
            channel = channels.insert(channel, wanted);
        // One optional track makes the channel optional for all that share it.
        channel->m_isOptional |= wanted.m_isOptional;
        return static_cast<int>(channel - channels.begin());
    }

    ClipSet m_set;
    std::map<std::string, int, std::less<>> m_layers;
    std::map<int, std::vector<Track>> m_rests;
    std::vector<std::pair<std::string, XmlPlace>> m_targets;
};

} // namespace

const ClipSet& ClipSet::Get(std::string_view name) {
    Library& library = Library::Get();
    if (const auto known = library.m_sets.find(name); known != library.m_sets.end())
        return known->second;
    const auto source = library.m_sources.find(name);
    if (source == library.m_sources.end())
        throw AssetError("clips", 0, fmt::format("there is no clip set {}", name));
    // Stored only once it has been read in full, so a set that is refused is read again at the
    // next request. Entries of a map do not move, so the reference stays good as others are added.
    return library.m_sets.emplace(name, SetReader().ReadSet(name, source->second)).first->second;
}

void ClipSet::AddText(std::filesystem::path name, std::string xml) {
    Library::Get().Add(std::make_unique<XmlFile>(std::move(name), std::move(xml)));
}

void ClipSet::CheckAll() {
    // Get adds to m_sets alone, so walking m_sources meanwhile is sound. The first set that throws
    // ends the check.
    for (const auto& [name, source] : Library::Get().m_sources)
        Get(name);
}

} // namespace glyph
