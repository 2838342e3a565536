/// Choosers of one value out of a ring, shown on an element of the menu that owns them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/menu/sbmenu/fwd.h"

namespace sbmenu {

class CBaseSpinner {
public:
    CBaseSpinner(const CBaseSpinner&) = delete;
    CBaseSpinner& operator=(const CBaseSpinner&) = delete;
    virtual ~CBaseSpinner();

    /// No menu hears of that element's GUI events while the spinner lives.
    void SetElement(IGameObject* element);

    uint32_t GetValue() const { return m_index; }
    /// The count gives 0, and anything above it the last value. Only a refresh notifies the menu.
    void SetValue(uint32_t index, bool refresh = true, bool notify = false);
    /// To the nearest enabled value, round the ends; then they notify the menu. Nothing when none is enabled.
    void Next() { Step(1); }
    void Previous() { Step(GetCount() - 1); }

    virtual uint32_t GetCount() const = 0;
    [[nodiscard]] virtual bool IsEnabled(uint32_t index) const = 0;
    virtual void SetEnabled(uint32_t index, bool enabled) = 0;
    /// Shows the current value.
    virtual void Refresh() = 0;

protected:
    CBaseSpinner(CMenuBase& menu, std::string_view elementName);

    CMenuBase& m_menu;
    const std::string m_elementName;

private:
    void Step(uint32_t stride);

    OrmoPtr<IGameObject> m_element;
    uint32_t m_index = 0;
};

class CCaptionSpinner : public CBaseSpinner {
public:
    /// As a place: the end. As an answer: none.
    static constexpr uint32_t kNoIndex = 999999;

    CCaptionSpinner(CMenuBase& menu, std::string_view elementName, std::span<const std::string_view> texts = {});

    /// Appends the element's variables "caption0" and on, as many as its "captionCount" says, and answers that count.
    uint32_t ReadCaptions();
    void AddCaption(std::string_view text, uint32_t index = kNoIndex);
    uint32_t FindCaption(std::string_view text) const;
    void Clear() { m_captions.clear(); }

    uint32_t GetCount() const override { return static_cast<uint32_t>(m_captions.size()); }
    [[nodiscard]] bool IsEnabled(uint32_t index) const override {
        return index < GetCount() && m_captions[index].enabled;
    }
    void SetEnabled(uint32_t index, bool enabled) override;
    void Refresh() override;

private:
    struct Caption {
        std::string text;
        bool enabled = true;
    };

    std::vector<Caption> m_captions;
};

}  // namespace sbmenu
