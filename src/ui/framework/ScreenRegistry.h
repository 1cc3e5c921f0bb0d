// Every screen and piece, found by class, kind or name. One that is not there yet can be loaded from the template of
// its name; a lookup never loads. Lookups by class match that class exactly, and give null when there is none.
#pragma once

#include "ui/framework/UIScreen.h"

#include <map>

namespace glyph {

class ScreenRegistry : public Component {
public:
    static void Describe(ComponentTable<ScreenRegistry>& table);

    // Registers and hides the screens under the node, and registers its pieces that are not part of a screen.
    void AddScreens(Node& root);

    template <std::derived_from<UIScreen> T>
    T* GetScreen() {
        return static_cast<T*>(Loaded(FindScreen(typeid(T))));
    }
    // Logs an error when there is none.
    UIScreen* GetScreen(ScreenType type);
    UIScreen* FindScreen(ScreenType type) const;
    UIScreen* GetUIScreen(std::string_view name) const;

    // Active, and not on its way out.
    template <std::derived_from<UIScreen> T>
    bool GetIsDisplayingScreen() const {
        const UIScreen* screen = FindScreen(typeid(T));
        return screen && screen->GetIsShowing();
    }
    bool GetIsDisplayingScreen(ScreenType type) const;

    template <std::derived_from<UIPiece> T>
    T* GetPiece(std::string_view name = GetClassName<T>()) const {
        return Cast<T>(GetUIPiece(name));
    }
    UIPiece* GetUIPiece(std::string_view name) const;

    template <std::derived_from<UIPiece> T>
    bool GetIsDisplayingPiece() const {
        const T* piece = GetPiece<T>();
        return piece && piece->GetNode().GetIsActiveInHierarchy();
    }

    // Each gives the registered one, or else a new one; null when its template fails, which is logged.
    template <std::derived_from<UIScreen> T>
    T* LoadScreen() {
        return Cast<T>(LoadScreen(GetClassName<T>()));
    }
    UIScreen* LoadScreen(std::string_view name);
    template <std::derived_from<UIPiece> T>
    T* LoadPiece(bool startActive = true, std::string_view name = GetClassName<T>()) {
        return Cast<T>(LoadPiece(name, startActive));
    }
    UIPiece* LoadPiece(std::string_view name, bool startActive);

    void HidePieces();
    void ClearPieces();

    // Puts the active screens and pieces in the order of their layers, in front of the HUD area.
    void SortElements();
    Node& GetHudArea() const { return *m_hudArea; }
    // Where screens and pieces stand, in the order of their layers.
    Node& GetScreenParent() const { return *m_screenParent; }
    // Whether a screen or a dialog drawn in front of the node lies over its centre, so that it can be neither seen nor
    // pressed. The pieces over the screens, such as a tutorial's ring, cover nothing.
    bool GetIsCovered(const Node& node) const;

protected:
    // The live ones, in the order they were registered.
    std::vector<UIScreen*> GetScreens() const;
    UIScreen* FindScreen(const std::type_info& type) const;

    Handle<Node> m_screenParent;

private:
    static std::string_view GetClassName(const std::type_info& type);
    template <class T>
    static std::string_view GetClassName() {
        return GetClassName(typeid(T));
    }
    // Throws when the element is of another class.
    template <class T>
    static T* Cast(UIElement* element) {
        return element ? &dynamic_cast<T&>(*element) : nullptr;
    }
    static UIScreen* Loaded(UIScreen* screen);

    template <class T>
    T* LoadElement(std::string_view name, bool startActive);
    void OnPieceLoaded(std::string_view name, UIPiece& piece);

    Handle<Node> m_hudArea;
    std::vector<Handle<UIScreen>> m_screens;
    std::map<std::string, Handle<UIPiece>, std::less<>> m_pieces;
};

} // namespace glyph
