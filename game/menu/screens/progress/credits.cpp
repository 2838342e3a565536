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
/// A line of text and the gap after it.
constexpr uint32_t kStepsPerNotch = 21;
constexpr std::string_view kGround = "CreditsGround";

constexpr std::string_view kSlideshow = "SLIDESHOW";
constexpr uint32_t kSlideCount = 13;
constexpr float kSlideSeconds = 4;

/// Of the `index`th line to come in. The first, before the credits, is empty and as high as a heading.
std::string_view GetLine(uint32_t index) {
    return index == 0 ? std::string_view() : kLines[(index - 1) % std::size(kLines)];
}

float GetLineHeight(uint32_t index) {
    return index == 0 || GetLine(index).starts_with(kHeadingMark) ? kHeadingHeight : kLineHeight;
}

/// The element that shows the `index`th line.
std::string GetLineElement(uint32_t index) {
    return Format("Line%04u", index % kLineElementCount);
}

bool IsEnding() {
    return Env().GetFlags().creditsPending;
}

}  // namespace

CMenuStateCredits::CMenuStateCredits()
    : CSkateboardingMenuBase("CreditsMenu", "menus/Credits/credits.osf",
                             kHideLevel | kHideAccept | kHideTitle | kHideStripe) {
    AddWheelList({{}, {}, kGround, {}});
}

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
    Rise();
    if (IsEnding()) AdvanceSlideshow(seconds);
}

void CMenuStateCredits::ScrollByWheel(const WheelList&, int32_t direction) {
    if (m_outro.IsShowing()) return;
    for (uint32_t step = 0; step < kStepsPerNotch; ++step) direction > 0 ? Rise() : Sink();
}

void CMenuStateCredits::ResetCredits() {
    m_newestLine = 0;
    m_steps = 0;
    m_slide = 0;
    m_slideSecondsLeft = kSlideSeconds;
    MoveToBottom(GetLineElement(m_newestLine));
    SetElementFrame(kSlideshow, m_slide);
    for (uint32_t i = 0; i < kLineElementCount; ++i) SetElementCaption(GetLineElement(i), {});
}

void CMenuStateCredits::StartOutro() {
    // A movie that can't be read is said by its reader; the credits go on over the menus.
    (void)m_outro.Start("movie/outro.da2");
    Env().Get<CMusicManager>().PlayFile(Env().GetPaths().m_strAudioPath + "Music/outro/Outro_Closing.mp3");
}

void CMenuStateCredits::Rise() {
    if (GetElementPosition(GetLineElement(m_newestLine)).z < kBottomZ - GetLineHeight(m_newestLine)) {
        ++m_newestLine;
        const std::string element = GetLineElement(m_newestLine);
        MoveToBottom(element);
        SetCreditLine(GetLine(m_newestLine), element);
    }
    MoveLines(-kRisePerUpdate);
    ++m_steps;
}

void CMenuStateCredits::Sink() {
    if (m_steps == 0) return;
    --m_steps;
    MoveLines(kRisePerUpdate);
    // Back at the bottom, the newest line leaves again, and its element shows what it showed before, at the top.
    const std::string element = GetLineElement(m_newestLine);
    if (m_newestLine == 0 || GetElementPosition(element).z < kBottomZ) return;
    --m_newestLine;
    if (m_newestLine + 1 < kLineElementCount) return SetElementCaption(element, {});
    const uint32_t earlier = m_newestLine + 1 - kLineElementCount;
    // Each line came in once the one before it had risen by its height and a step.
    const float z = GetElementPosition(GetLineElement(earlier + 1)).z - GetLineHeight(earlier) - kRisePerUpdate;
    SetElementPositionXZ(element, {GetElementPosition(element).x, 0, z});
    SetCreditLine(GetLine(earlier), element);
}

void CMenuStateCredits::MoveLines(float down) {
    for (uint32_t i = 0; i < kLineElementCount; ++i) {
        const std::string element = GetLineElement(i);
        SetElementPositionXZ(element, GetElementPosition(element) + CVector3(0, 0, down));
    }
}

void CMenuStateCredits::MoveToBottom(const std::string& element) {
    SetElementPositionXZ(element, {GetElementPosition(element).x, 0, kBottomZ});
}

void CMenuStateCredits::SetCreditLine(std::string_view line, const std::string& element) {
    const bool isHeading = line.starts_with(kHeadingMark);
    SetElementFont(element, isHeading ? "BlockBE_24_yellow" : "BlockBE_18_yellow");
    SetElementCaption(element, isHeading ? line.substr(kHeadingMark.size()) : line);
}

void CMenuStateCredits::AdvanceSlideshow(float seconds) {
    m_slideSecondsLeft -= seconds;
    if (m_slideSecondsLeft > 0) return;
    m_slide = (m_slide + 1) % kSlideCount;
    m_slideSecondsLeft = kSlideSeconds;
    SetElementFrame(kSlideshow, m_slide);
}

}  // namespace menus
