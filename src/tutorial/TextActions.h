// The script's actions on the tutorial's texts: a sequence of steps shown in the explanation panel, played by the
// scene's TextPopupManager, and the panel taken down.
#pragma once

#include "tutorial/TextPopupManager.h"

namespace glyph::tutorial {

// <DisplayTextAction tutorialDisplayAnchor="bottom" cleanupOnComplete="true" completeEvent="Next">
//     <TextPopup text="Drag the {0} to the front!" variableNames="Letter" displayContinue="false"/>
// </DisplayTextAction>
class DisplayTextAction final : public ScriptAction {
public:
    void Read(ScriptReader& reader) override;
    void OnEnter() override;
    void OnExit() override;

    bool GetShouldCleanup() const { return m_cleanupOnComplete; }
    TutorialDisplayAnchor GetAnchor() const { return m_tutorialDisplayAnchor; }
    // For the manager, at the end of the sequence.
    void Complete();

private:
    std::vector<TextPopup> m_textPopups;
    bool m_cleanupOnComplete = true;
    TutorialDisplayAnchor m_tutorialDisplayAnchor = TutorialDisplayAnchor::TOP;
    std::string m_completeEvent;
};

} // namespace glyph::tutorial
