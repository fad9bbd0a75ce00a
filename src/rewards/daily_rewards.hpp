#pragma once

#include <string>

#include "platform/scene/component.hpp"

namespace rewards {

/// The daily reward, on the main menu's object in "meni" beside GlavniMeni: once per start of the scene
/// it reads the protected record and grants the next of six dolls on a later calendar day than the last
/// grant, showing them on the main menu's reward panel. Main thread only.
class DailyRewards : public platform::Behaviour {
  public:
    /// The last step of the series: the dolls "M01_01" to "M01_06".
    static constexpr int kLastStep = 6;

    DailyRewards();

    /// The reward check. It runs after the main menu's own start, which finds and parks the reward panel
    /// (it sits after GlavniMeni on the same object), and before any update of the scene's first frame,
    /// so no input of that frame reaches a button the panel covers.
    void start() override;

    /// Debug aid: moves the stored grant date back by the stored step in days, so the next start of the
    /// main menu grants the next step.
    void Test();

  private:
    void check();
    /// Grants the step in `RunState::nagrada`: writes the field for today in front of `data`, sets the
    /// panel's pictures, applies the catalogue's reward lock and shows the panel.
    void Nagrada();
    void setPictures();

    /// The deciphered record, then the text that follows its reward field, then the new record.
    std::string data;
};

}  // namespace rewards
