#include "../../progress/Device.h"
#include "ui/highlights/HighlightRecording.h"

#include <gtest/gtest.h>

#include <climits>

namespace glyph {
namespace {

// The choice is kept on the device, where an older build with more presets, or a hand, may have left any number. A
// recording takes its preset by it.
TEST(HighlightQuality, AStoredChoiceOutsideThePresetsTakesTheNearestOne) {
    Device device;
    const int last = static_cast<int>(HighlightQualitySettings::GetPresets().size()) - 1;
    ASSERT_GE(last, 1);
    EXPECT_EQ(HighlightQualitySettings::GetChosenIndex(), 1);
    const std::pair<int, int> cases[] = {{INT_MIN, 0}, {-1, 0},          {0, 0},
                                         {last, last}, {last + 1, last}, {INT_MAX, last}};
    for (const auto& [stored, chosen] : cases) {
        device->m_prefs.SetInt("HighlightDefaultQuality", stored);
        EXPECT_EQ(HighlightQualitySettings::GetChosenIndex(), chosen) << stored;
    }
}

} // namespace
} // namespace glyph
