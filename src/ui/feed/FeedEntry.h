// A row of the feed or of the games list, and the list that keeps such rows in order.
#pragma once

#include "core/DateTime.h"
#include "ui/feed/FeedData.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class Icon;
class Label;

// On a Slab, which is the picture's ground.
class ImageContainer : public Component {
public:
    static void Describe(ComponentTable<ImageContainer>& table);

    // Hides itself when there is no picture of that name.
    void UpdateImage(std::string_view name);

private:
    Handle<Icon> m_image;
};

class FeedEntry : public UIButton {
public:
    static void Describe(ComponentTable<FeedEntry>& table);

    // The data must outlive the row.
    virtual void Initialize(const FeedData& data, std::string id, bool completed);
    const FeedData& GetFeedData() const { return *m_feedData; }
    const std::string& GetID() const { return m_id; }

    // A completed row sinks below all the others, by an offset that is added once.
    void SetPriority(float priority);
    float GetPriority() const { return m_priority; }
    bool GetIsCompleted() const { return m_completed; }
    // Of two rows with one priority, the later comes first.
    virtual std::optional<DateTime> GetLastActivity() const { return std::nullopt; }

    // Colours the description by the row's place in its list.
    void SetTextIndex(int index);
    // It plays once the row is on show, unless the row is completed.
    void QueueFlash() { m_flashQueued = true; }
    // Cleans up when the animation ends.
    void Disappear();
    void Cleanup();

protected:
    void OnClick() override;
    virtual void OnDisappearComplete() { Cleanup(); }

    void SetIsCompleted(bool completed);
    // Both as given, with no offset; the next initialisation again, when the row is dirty, applies it.
    void SetStanding(bool completed, float priority) {
        m_completed = completed;
        m_priority = priority;
    }
    bool GetIsDirty() const { return m_dirty; }
    void SetIsDirty(bool dirty) { m_dirty = dirty; }
    // Both are markup.
    void SetTexts(std::string_view title, std::string_view description);
    void SetIcon(std::string_view name) { m_iconContainer->UpdateImage(name); }

private:
    void OnUpdate() override;

    Handle<Label> m_titleText;
    Handle<Label> m_descriptionText;
    Handle<ImageContainer> m_iconContainer;
    Handle<ImageContainer> m_imageContainer;

    const FeedData* m_feedData = nullptr;
    std::string m_id;
    float m_priority = 0;
    bool m_setInitialPriority = false;
    bool m_setCompletedPriority = false;
    bool m_completed = false;
    bool m_flashQueued = false;
    // To be initialised again on the next frame.
    bool m_dirty = false;
};

// The rows under one node. A row that has been cleaned up is no longer among them.
class FeedList : public Component {
public:
    // Makes the kind of row that the data asks for. The feed's state says whether it is new or completed.
    FeedEntry& SpawnFeedEntry(const FeedData& data, std::string id);
    // The row with the data's name, made now if there is none.
    FeedEntry& GetOrSpawn(const FeedData& data);
    // Null when there is none.
    FeedEntry* GetFeedEntryByID(std::string_view id) const;

    // Every row is a child of the list's node, made from a template whose root it is, so what lies under a row is not
    // searched: a badge asks for them every frame.
    template <class T = FeedEntry>
    std::vector<T*> GetRows() const {
        std::vector<T*> rows;
        for (const Node* child : GetNode().GetChildren()) {
            for (const auto& component : child->GetComponents()) {
                if (auto* row = CastRow<T>(*component); row && !child->GetIsBeingDestroyed())
                    rows.push_back(row);
            }
        }
        return rows;
    }

    void SortFeed();

private:
    // A final class is known by its type, which is far quicker to read than a cast is to make.
    template <class T>
    static T* CastRow(Component& component) {
        if constexpr (std::is_final_v<T>)
            return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
        else
            return dynamic_cast<T*>(&component);
    }
};

} // namespace glyph
