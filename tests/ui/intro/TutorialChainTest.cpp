#include "ui/intro/TutorialScreen.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

// As "open, done" for each lesson.
std::string Describe(const std::vector<TutorialLink>& links) {
    std::string text;
    for (const TutorialLink& link : links)
        text += std::string(link.m_unlocked ? "O" : "-") + (link.m_completed ? "D " : "_ ");
    return text;
}

TEST(TutorialChain, EachLessonOpensOnceTheOneBeforeIsDone) {
    const std::pair<std::vector<bool>, std::string> cases[] = {
        {{false, false, false}, "O_ -_ -_ "},
        {{true, false, false}, "OD O_ -_ "},
        {{true, true, true}, "OD OD OD "},
        // A lesson done out of turn, as from the feed, opens the one after it, but not its own.
        {{false, true, false}, "O_ -D O_ "},
        {{}, ""},
    };
    for (const auto& [completed, expected] : cases)
        EXPECT_EQ(Describe(ChainTutorials(completed)), expected);
}

} // namespace
} // namespace glyph
