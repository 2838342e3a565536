/// The display and sound settings. A change takes effect at once; the settings hub saves it.
#pragma once

#include "game/menu/base/button_menu.h"

namespace menus {

/// Rows whose spinners stand for options. Every way out leads to the settings hub.
class CMenuStateOptions : public CMenuStateButtonMenu {
public:
    void Enter(bool asScreen) override;
    void OnSpinnerChanged(CBaseSpinner& spinner, uint32_t index) override;
    void GoTo(int32_t) override { CMenuStateButtonMenu::GoTo(kScreenSettings); }
    void Accept(int32_t) override { CMenuStateButtonMenu::Accept(kScreenSettings); }

protected:
    CMenuStateOptions(std::string name, std::string_view scenePath, std::span<const MenuRow> rows);

    virtual uint32_t GetOption(size_t row) const = 0;
    virtual void SetOption(size_t row, uint32_t value) = 0;

private:
    void ShowOptions();
};

class CMenuStateDisplayOptions : public CMenuStateOptions {
public:
    CMenuStateDisplayOptions();

protected:
    uint32_t GetOption(size_t row) const override;
    void SetOption(size_t row, uint32_t value) override;
};

/// Plays a sample after each step.
class CMenuStateSoundOptions : public CMenuStateOptions {
public:
    CMenuStateSoundOptions();

protected:
    uint32_t GetOption(size_t row) const override;
    void SetOption(size_t row, uint32_t value) override;
};

}  // namespace menus
