#include "game/menu/screens/progress/credits.h"

#include "engine/core/io/text.h"
#include "game/audio/music_manager.h"
#include "game/base/game_env.h"

namespace menus {
namespace {

constexpr std::string_view kHeadingMark = "$1";
// clang-format off
constexpr std::string_view kLines[] = {
    "$1ZELBRINK", "$1SKATEBOARDING", "", "Presented by Vexor", "", "",
    "$1THE SKATERS", "Quim", "Vosker", "Lusa", "Felko", "Jorvel", "Tamso", "Nuvara", "Odrie", "Hesko", "Zuvek",
    "Vintor", "Sollo", "Marrek", "",
    "$1THE SPOTS", "The Neighborhood", "The Boardwalk", "The Rooftops", "The Castle", "The Skate Park", "",
    "$1BUILT WITH", "The ormo engine", "SDL", "OpenGL and libepoxy", "GLM", "FFmpeg", "Expat", "libpng",
    "FreeType and DejaVu", "",
    "$1AND YOU", "Thanks for playing.", "Wear a helmet!", "", "", "", "",
};
// clang-format on

/// The elements form a ring: the one that has risen furthest takes the next line.
constexpr uint32_t kLineElementCount = 18;
constexpr float kBottomZ = 204;
constexpr float kRisePerUpdate = 1;
constexpr float kHeadingHeight = 24;
constexpr float kLineHeight = 20;

constexpr std::string_view kSlideshow = "SLIDESHOW";
constexpr uint32_t kSlideCount = 13;
constexpr float kSlideSeconds = 4;

std::string GetLineElement(uint32_t index) {
    return Format("Line%04u", index);
}

bool IsEnding() {
    return Env().GetFlags().creditsPending;
}

}  // namespace

CMenuStateCredits::CMenuStateCredits()
    : CSkateboardingMenuBase("CreditsMenu", "menus/Credits/credits.osf",
                             kHideLevel | kHideAccept | kHideTitle | kHideStripe) {}

void CMenuStateCredits::Enter(bool asScreen) {
    CSkateboardingMenuBase::Enter(asScreen);
    ResetCredits();
    ShowElement(kSlideshow, IsEnding());
    if (IsEnding()) StartOutro();
}

void CMenuStateCredits::Exit() {
    m_outro.Stop();
    if (std::exchange(Env().GetFlags().creditsPending, false)) Env().Get<CMusicManager>().PlayNextTrack();
    CSkateboardingMenuBase::Exit();
}

void CMenuStateCredits::GoTo(int32_t id) {
    CSkateboardingMenuBase::GoTo(IsEnding() ? kScreenTourHome : id);
}

void CMenuStateCredits::Update(float seconds) {
    CSkateboardingMenuBase::Update(seconds);
    if (m_outro.IsShowing()) {
        if (!m_outro.Draw()) m_outro.Stop();
        return;
    }
    Scroll();
    if (IsEnding()) AdvanceSlideshow(seconds);
}

void CMenuStateCredits::ResetCredits() {
    m_newestElement = 0;
    m_newestHeight = kHeadingHeight;
    m_nextLine = 0;
    m_slide = 0;
    m_slideSecondsLeft = kSlideSeconds;
    MoveToBottom(GetLineElement(m_newestElement));
    SetElementFrame(kSlideshow, m_slide);
    for (uint32_t i = 0; i < kLineElementCount; ++i) SetElementCaption(GetLineElement(i), {});
}

void CMenuStateCredits::StartOutro() {
    m_outro.Start("movie/outro.da2");
    Env().Get<CMusicManager>().PlayFile(Env().GetPaths().m_strAudioPath + "Music/outro/Outro_Closing.mp3");
}

void CMenuStateCredits::Scroll() {
    if (GetElementPosition(GetLineElement(m_newestElement)).z < kBottomZ - m_newestHeight) {
        m_newestElement = (m_newestElement + 1) % kLineElementCount;
        const std::string element = GetLineElement(m_newestElement);
        MoveToBottom(element);
        SetCreditLine(kLines[m_nextLine], element);
        m_nextLine = (m_nextLine + 1) % std::size(kLines);
    }
    for (uint32_t i = 0; i < kLineElementCount; ++i) {
        const std::string element = GetLineElement(i);
        SetElementPositionXZ(element, GetElementPosition(element) - CVector3(0, 0, kRisePerUpdate));
    }
}

void CMenuStateCredits::MoveToBottom(const std::string& element) {
    SetElementPositionXZ(element, {GetElementPosition(element).x, 0, kBottomZ});
}

void CMenuStateCredits::SetCreditLine(std::string_view line, const std::string& element) {
    const bool isHeading = line.starts_with(kHeadingMark);
    SetElementFont(element, isHeading ? "BlockBE_24_yellow" : "BlockBE_18_yellow");
    SetElementCaption(element, isHeading ? line.substr(kHeadingMark.size()) : line);
    m_newestHeight = isHeading ? kHeadingHeight : kLineHeight;
}

void CMenuStateCredits::AdvanceSlideshow(float seconds) {
    m_slideSecondsLeft -= seconds;
    if (m_slideSecondsLeft > 0) return;
    m_slide = (m_slide + 1) % kSlideCount;
    m_slideSecondsLeft = kSlideSeconds;
    SetElementFrame(kSlideshow, m_slide);
}

}  // namespace menus
