/*
 * Keeps handles to the screens and pieces, finds them by type, class or name, and builds a missing
 * one from its template. Loading looks for a registered element first, registers what it had to
 * build, and then calls SortElements, which rewrites the sibling order that GetIsCovered later
 * reads. Handles can go empty when a node is destroyed, so the lookups skip those.
 */
#include "ui/framework/ScreenRegistry.h"

#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/CanvasGroup.h"

namespace glyph {
namespace {

// The places of the node and its parents among their siblings, from the screens' parent down, which sort as they draw.
std::vector<int> GetDrawingPlace(const Node& node, const Node& root) {
    // The third child of the sixth sibling gives {5, 2}. Compared as lists, that comes after {4,
    // 9} and after its own parent's {5}, just as it is drawn.
    std::vector<int> place;
    for (const Node* step = &node; step && step != &root; step = step->GetParent())
        place.push_back(step->GetSiblingIndex());
    std::ranges::reverse(place);
    return place;
}

template <class Matches>
UIScreen* FindFirst(const std::vector<Handle<UIScreen>>& screens, Matches matches) {
    // The first registered match wins, so a screen from a later scene is found only when the
    // earlier one is gone.
    const auto screen = std::ranges::find_if(screens, [&](const auto& entry) { return entry && matches(*entry); });
    return screen != screens.end() ? screen->Get() : nullptr;
}

// A screen on its way out drops behind the one that takes its place.
float GetScreenLayerDismissing(const UIElement* element) {
    const auto* screen = dynamic_cast<const UIScreen*>(element);
    return screen && screen->GetIsDismissing() ? 0 : element->GetScreenLayer();
}

} // namespace

void ScreenRegistry::Describe(ComponentTable<ScreenRegistry>& table) {
    table.Ref("screenParent", &ScreenRegistry::m_screenParent).Ref("hudArea", &ScreenRegistry::m_hudArea);
}

void ScreenRegistry::AddScreens(Node& root) {
    for (UIScreen* screen : root.GetComponentsInChildren<UIScreen>()) {
        // Registered screens start hidden and wait for their focus.
        screen->GetNode().SetActive(false);
        m_screens.emplace_back(screen);
    }
    for (UIPiece* piece : root.GetComponentsInChildren<UIPiece>()) {
        const Node& node = piece->GetNode();
        // A piece inside a screen belongs to that screen. Of two with one name, the first is kept
        // for as long as it lives.
        if (!node.GetComponentInParent<UIScreen>() && !GetUIPiece(node.GetName()))
            OnPieceLoaded(node.GetName(), *piece);
    }
}

UIScreen* ScreenRegistry::GetScreen(ScreenType type) {
    // Unlike FindScreen, this also loads the screen if need be and logs an error when there is
    // none.
    UIScreen* screen = Loaded(FindScreen(type));
    if (!screen)
        Log::Error("Attempt to get screen {}, failed!", ToString(type));
    return screen;
}

UIScreen* ScreenRegistry::GetUIScreen(std::string_view name) const {
    return FindFirst(m_screens, [name](const UIScreen& screen) { return screen.GetNode().GetName() == name; });
}

bool ScreenRegistry::GetIsCovered(const Node& node) const {
    if (!m_screenParent || !node.GetIsUnder(*m_screenParent))
        return false;
    const std::vector<int> place = GetDrawingPlace(node, *m_screenParent);
    const Vec2 centre = node.GetWorldBounds().GetCentre();
    // Asked every frame, so it looks only at the blockers that are in the scenes, and at the cheapest tests first.
    for (const Blocker* blocker : Blocker::GetActive()) {
        const Node& cover = blocker->GetNode();
        // Only the centre is tested, so a node counts as covered when its middle is. A blocker
        // that the node itself sits under does not cover it, nor does one that belongs to a piece.
        if (!cover.GetIsActiveInHierarchy() || !cover.GetWorldBounds().Contains(centre) ||
            !cover.GetIsUnder(*m_screenParent) || node.GetIsUnder(cover) || cover.GetComponentInParent<UIPiece>())
            continue;
        // The later place is drawn in front.
        if (GetDrawingPlace(cover, *m_screenParent) > place)
            return true;
    }
    return false;
}

bool ScreenRegistry::GetIsDisplayingScreen(ScreenType type) const {
    const UIScreen* screen = FindScreen(type);
    return screen && screen->GetIsShowing();
}

UIPiece* ScreenRegistry::GetUIPiece(std::string_view name) const {
    const auto entry = m_pieces.find(name);
    UIPiece* piece = entry != m_pieces.end() ? entry->second.Get() : nullptr;
    // A node that is about to be destroyed can still be reached through its handle. Treating it as
    // missing makes LoadPiece build a new one.
    return piece && !piece->GetNode().GetIsBeingDestroyed() ? piece : nullptr;
}

template <class T>
T* ScreenRegistry::LoadElement(std::string_view name, bool startActive) {
    Node* node = nullptr;
    Log::Guard(fmt::format("Loading {}", name), [&] {
        // The node stays null if instantiating throws, and the caller then gets null. The active
        // state is set through the callback, as part of the instantiation.
        node = &Instantiate(name, *m_screenParent, [startActive](Node& root) { root.SetActive(startActive); });
    });
    T* element = node ? node->GetComponent<T>() : nullptr;
    if (node && !element) {
        Log::Error("LoadElement: {} instantiated an object, but it didn't have the right component", name);
        // Otherwise the useless object would stay under the screens' parent with nothing keeping
        // track of it.
        node->Destroy();
    }
    return element;
}

UIScreen* ScreenRegistry::LoadScreen(std::string_view name) {
    if (UIScreen* registered = GetUIScreen(name))
        return registered;
    // Built inactive, so that it does not appear before ShowScreen gives it the focus.
    auto* screen = LoadElement<UIScreen>(name, false);
    if (!screen) {
        Log::Info("Tried to load invalid screen: {}", name);
        return nullptr;
    }
    m_screens.emplace_back(screen);
    // Its focus clip fades it in from nothing.
    if (screen->GetNode().GetComponent<Animator>())
        screen->GetNode().SetOpacity(0);
    SortElements();
    return screen;
}

UIPiece* ScreenRegistry::LoadPiece(std::string_view name, bool startActive) {
    UIPiece* piece = GetUIPiece(name);
    // A piece that is already there only has its active state set; it is not initialized again.
    if (piece)
        piece->GetNode().SetActive(startActive);
    else if ((piece = LoadElement<UIPiece>(name, startActive)))
        OnPieceLoaded(name, *piece);
    SortElements();
    return piece;
}

void ScreenRegistry::OnPieceLoaded(std::string_view name, UIPiece& piece) {
    // Entered before it is initialized, so that a lookup by name during Initialize finds it.
    m_pieces[std::string(name)] = piece;
    Log::Guard(fmt::format("OnPieceLoaded {}", name), [&piece] { piece.Initialize(); });
}

void ScreenRegistry::HidePieces() {
    for (const auto& [name, piece] : m_pieces) {
        if (piece)
            piece->GetNode().SetActive(false);
    }
}

void ScreenRegistry::ClearPieces() {
    // The map is emptied first, so nothing can find a piece here while it is being destroyed.
    for (const auto& [name, piece] : std::exchange(m_pieces, {})) {
        if (piece)
            piece->GetNode().Destroy();
    }
}

void ScreenRegistry::SortElements() {
    std::vector<UIElement*> elements;
    for (const Node* child : m_screenParent->GetChildren()) {
        // Gathered into a list of their own, because setting a sibling index reorders the children
        // being walked.
        if (auto* element = child->GetComponent<UIElement>(); element && child->GetIsActive())
            elements.push_back(element);
    }
    // Stable, so elements of one layer keep their present order. With A on 20, B on 10 and C on 20
    // but dismissing, C counts as 0 and the order becomes C, B, A.
    std::ranges::stable_sort(elements, {}, GetScreenLayerDismissing);

    int position = 0;
    // The HUD area takes index 0, behind all the elements sorted here.
    m_hudArea->SetSiblingIndex(position++);
    for (const UIElement* element : elements)
        element->GetNode().SetSiblingIndex(position++);
}

std::vector<UIScreen*> ScreenRegistry::GetScreens() const {
    // A copy, so callers can go through it while a focus change adds screens to the registry.
    std::vector<UIScreen*> screens(m_screens.begin(), m_screens.end());
    std::erase(screens, nullptr);
    return screens;
}

UIScreen* ScreenRegistry::FindScreen(const std::type_info& type) const {
    // The exact class is compared, so asking for a base class does not find a screen derived from
    // it.
    return FindFirst(m_screens, [&type](const UIScreen& screen) { return typeid(screen) == type; });
}

UIScreen* ScreenRegistry::FindScreen(ScreenType type) const {
    return FindFirst(m_screens, [type](const UIScreen& screen) { return screen.GetScreenType() == type; });
}

std::string_view ScreenRegistry::GetClassName(const std::type_info& type) {
    // The registered name is used because the text of type_info::name differs between
    // implementations.
    const auto* entry = ComponentType::FindClass(type);
    if (!entry)
        throw std::logic_error(fmt::format("{} is not a registered component", type.name()));
    return entry->m_name;
}

UIScreen* ScreenRegistry::Loaded(UIScreen* screen) {
    if (screen && !screen->GetIsLoaded())
        screen->Load();
    return screen;
}

} // namespace glyph
