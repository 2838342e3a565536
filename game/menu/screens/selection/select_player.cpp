/*
 * Lets a player browse the skaters and settles which one he skates as. Enter reads the skills and
 * texts of all skaters into m_skaters and then calls Select, as clicks and arrows do later; Select
 * makes the skater the first player's for the time being and redraws the screen by his lock state.
 * The choice is settled in Exit, through StoreChoice, so GoTo can give up the browsing by putting
 * the skater from entry back into m_selected. The same class serves the tour and both picks of the
 * two-player game, told apart by GetMenuId.
 */
#include "game/menu/screens/selection/select_player.h"

#include <algorithm>
#include <utility>

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "game/audio/music_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/resources.h"
#include "game/menu/base/control_keys.h"
#include "game/menu/base/menu_effects.h"
#include "game/menu/base/numbered_elements.h"
#include "game/menu/layers/skater_background.h"
#include "game/menu/layers/toolbar.h"
#include "game/menu/screens/progress/goodies_screen.h"
#include "game/save/storage/user_data_folder.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/custom/custom_skater_object.h"
#include "game/speech/dialog_script.h"
#include "platform/os/file_system.h"

namespace menus {
namespace {

// Skaters are numbered from 0, so the last one's number plus one is the count, and a skater's
// number is his index in m_skaters.
constexpr int32_t kSkaterCount = kPlayableCharacters.last + 1;
constexpr int32_t kThumbnailCount = 5;
/// The faces of the carousel, the selected one in the middle.
constexpr NumberedElements kThumbnails{"SELECT_PLAYER_", "", kThumbnailCount};
// The frame just past the skaters' own portraits, which take frames 0 to kSkaterCount - 1.
constexpr uint32_t kHiddenPortrait = kSkaterCount;
constexpr size_t kSkillCount = std::tuple_size_v<SkaterSkills>;
constexpr uint32_t kBiographyPage = 1;
constexpr uint32_t kPadlockShut = 1;
constexpr float kSilhouetteLight = 0.2f;
/// He has no theme song of his own.
constexpr int32_t kYoungerBrother = 3;

constexpr std::string_view kStoryField = "WORDS_BIO_TEXT";
constexpr std::string_view kLockedStory = "Keep beating challenges, and this skater will join your tour.";
constexpr size_t kGoodieDescription = 1;
/// The page and the talk are Space and the game's talk key, which nothing else on the screen tells a player on the
/// keys.
constexpr const char* kKeysHint = "Left, Right: another skater.  Space: skills or story.  %s: talk.";

// The places of the texts in m_vBio. A file's list must keep this order, as its entries carry no
// names here.
enum BioText : size_t { kFullName, kNickname, kStance, kBirthday, kStory, kBioTextCount };

CCustomSkaterManager& Parts() {
    return Env().Get<CCustomSkaterManager>();
}

// Takes numbers down to -kSkaterCount: -1 gives the last skater, and kSkaterCount gives 0.
int32_t WrapSkater(int32_t skater) {
    return (skater + kSkaterCount) % kSkaterCount;
}

// kLockInvalid is left out, so for such a skater ShowPage shows the skills, which ShowSkills has
// set to zero, and not the unlock note.
bool IsLocked(LockState state) {
    return state == kLockNotSelectable || state == kLockHidden;
}

/// The goodies list each skater that a tour wins, with the challenge that wins him.
std::string DescribeUnlock(int32_t skater, const std::array<GoodieTexts, kGoodieCount>& goodies) {
    const std::optional<int32_t> goodie = FindItemGoodie(GetCharacterName(skater));
    const std::vector<std::string>* texts = goodie ? &goodies[*goodie].locked : nullptr;
    // The general sentence stands in when no goodie belongs to the skater, or when its list of
    // locked texts is too short to hold a description.
    return texts && texts->size() > kGoodieDescription ? (*texts)[kGoodieDescription] : std::string(kLockedStory);
}

// Having no line at all counts as nothing unsaid, so Talk passes on to its next topic.
bool HasUnsaidLine(int32_t skater, std::string_view topic) {
    const DialogLine* line = Env().Get<CDialogScript>().PickLine(GetSpeaker(skater), topic, {}, false);
    return line && line->playCount == 0;
}

}  // namespace

CMenuStateSelectPlayer::CMenuStateSelectPlayer()
    : CSkateboardingMenuBase("SelectPlayerMenu", "menus/selectPlayer/selectPlayer.osf",
                             kSwooshNarrow | kSkaterShifted | kBackIsCancel) {
    AddWheelList({"TEXT_UP", "TEXT_DOWN", kStoryField, {}});
}

// Tries the user's own file first, then the shipped one, and fills what is still lacking with
// defaults, so that the Show methods can index skills and bio without checking their sizes.
CMenuStateSelectPlayer::SkaterInfo CMenuStateSelectPlayer::ReadSkaterInfo(
    int32_t skater, const std::array<GoodieTexts, kGoodieCount>& goodies) {
    SkaterInfo info;
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    loader->GetVariables().Bind("m_vSkills", info.skills);
    loader->GetVariables().Bind("m_vBio", info.bio);

    const bool custom = skater == kCustomSkater;
    const std::string fileName = CMenuOptions::GetCharacterFileName(skater);
    // The custom skater has a fixed file name; for the others, a file in the user's folder with
    // the same name as the shipped one takes its place.
    const std::string usersFile = GetUserDataFolder(false) + (custom ? "custom.xml" : fileName);
    // A damaged one counts as none.
    const bool hasUsersFile = platform::FileExists(usersFile) && loader->LoadUserVariablesFile(usersFile);
    // The custom skater's file must have both lists at their exact lengths. The other skaters'
    // files may be short, and are padded below.
    if (!hasUsersFile || (custom && (info.skills.size() != kSkillCount || info.bio.size() != kBioTextCount))) {
        // Drops what a rejected file may have left behind. The vectors remain the same objects, so
        // the bindings made above still receive the shipped file's values.
        info = {};
        // Shipped data: a fault in it is fatal.
        (void)loader->LoadVariablesFile(InArtFolder(CMenuOptions::GetModelsFolder()) + fileName);
    }

    // The custom skater's skills come from the parts manager, whichever file was read.
    if (custom) info.skills.assign(Parts().GetSkills().begin(), Parts().GetSkills().end());
    // Must come before the padding below, after which the list would never be empty and the
    // defaults would never be used.
    if (info.bio.empty()) info.bio = {"", "No nickname", "No stance", "No Bday", "No bio"};
    info.skills.resize(kSkillCount);
    info.bio.resize(kBioTextCount);
    info.unlock = DescribeUnlock(skater, goodies);
    return info;
}

void CMenuStateSelectPlayer::Enter(bool asScreen) {
    // Emptied before anything else, because Exit and ShowPage tell by the size of this list
    // whether m_selected can be looked up yet.
    m_skaters.clear();
    CSkateboardingMenuBase::Enter(asScreen);
    const std::array<GoodieTexts, kGoodieCount> goodies = LoadGoodieTexts();
    for (int32_t skater = 0; skater < kSkaterCount; ++skater) m_skaters.push_back(ReadSkaterInfo(skater, goodies));

    m_pageSpinner = std::make_unique<CCaptionSpinner>(*this, "SkillsSpinner");
    m_pageSpinner->ReadCaptions();
    m_pageSpinner->SetValue(0, true, true);
    // A click on a face turns the carousel to it; the faces keep the looks that ShowThumbnails gives them.
    for (int32_t place = 0; place < kThumbnailCount; ++place)
        SetElementEnabled(kThumbnails.GetName(place), true, false);

    // Browsing shows each skater as the first player's. The second player of the two-player game starts on the
    // skater he has, so that coming back to his pick keeps it.
    m_firstPlayersSkater = MenuOptions().GetSkater(0);
    // Both skaters have to be noted before Select, which overwrites the first player's with the
    // one being browsed.
    m_skaterAtEntry = GetMenuId() == kScreenSelectPlayerTwo ? MenuOptions().GetSkater(1) : m_firstPlayersSkater;
    Select(m_skaterAtEntry);
    ReloadControls();
    SetRolloverText(Format(kKeysHint, GetTalkKeyWords().c_str()));
}

void CMenuStateSelectPlayer::Exit() {
    // A fatal error while the screen was entering shuts down through here before the skaters were read.
    if (std::cmp_less(m_selected, m_skaters.size())) StoreChoice();
    // Moves the music on from the theme song that browsing started.
    Env().Get<CMusicManager>().PlayNextTrack();
    if (CToolbarMenu* toolbar = GetManager().GetToolbar()) toolbar->SetAcceptActive(true);
    // A silhouette may have left the lights dimmed.
    if (CBackground3dSkater* stage = GetManager().GetSkaterBackground()) stage->ResetLights();
    GetManager().ShowSkaterBackground(false, false);
    CSkateboardingMenuBase::Exit();
}

void CMenuStateSelectPlayer::StoreChoice() const {
    const bool secondPlayer = GetMenuId() == kScreenSelectPlayerTwo;
    Parts().SelectSkater(secondPlayer ? 1 : 0, m_selected);
    // Browsing used the first player's place, so he gets his own skater back. If he has skater 2
    // and the second player stops at 5, browsing leaves the first at 5; here the second gets 5 and
    // the first gets 2 again.
    if (secondPlayer) Parts().SelectSkater(0, m_firstPlayersSkater);
    // In the two-player game the second player's pick opens on a skater other than the one the first has just
    // taken, so that accepting at once still tells the two halves apart. A tour of the two-player game, which a
    // start-up switch chose, lets only the first player choose, here.
    if (!secondPlayer && MenuOptions().GetGameMode() == kGameModeHeadToHead) MenuOptions().SetSecondSkaterApart();
    // The skater in the first player's place may just have changed under the preview.
    if (CCustomSkaterObject* preview = GetManager().GetPreviewSkater()) preview->MarkForRebuild();

    const std::string& name = m_skaters[m_selected].bio[kFullName];
    // Splits at the first blank: "One Two Three" gives "One" and "Two Three". A name without a
    // blank, or an empty one, leaves the stored names as they were.
    if (const size_t blank = name.find(' '); blank != name.npos) {
        Parts().SetSelectedFirstName(name.substr(0, blank));
        Parts().SetSelectedLastName(name.substr(blank + 1));
    }
}

void CMenuStateSelectPlayer::Update(float seconds) {
    CSkateboardingMenuBase::Update(seconds);
    // Counts updates only in a smoke test, and acts on the one that reaches kSmokeTestUpdates, not
    // on later ones.
    if (!IsSmokeTestOn() || ++m_smokeUpdates != kSmokeTestUpdates) return;
    SmokeLog(Format("Selecting skater %s.\n", MenuOptions().GetSkaterFileName(0).c_str()));
    SetTarget(kScreenSelectLevel);
}

// Decides only where to go next; the skater himself is stored when the screen exits. The first
// pick of the two-player game leads to the second, and the second to the levels, starting from
// level 0.
void CMenuStateSelectPlayer::Accept(int32_t id) {
    CSkateboardingMenuBase::Accept(id);
    if (GetMenuId() == kScreenSelectPlayerOne) {
        SetTarget(kScreenSelectPlayerTwo);
    } else if (GetMenuId() == kScreenSelectPlayerTwo) {
        GetManager().SetMenuMode(kMenuModeNormal);
        MenuOptions().SetCurrentLevel(0);
        SetTarget(kScreenSelectLevel);
    } else if (m_selected == kCustomSkater && Parts().GetFullName() == " ") {
        Parts().SetFirstName("CUSTOM");
        Parts().SetLastName("SKATER");
        SetTarget(kScreenCustomizeSkater);
    } else {
        SetTarget(kScreenTourHome);
    }
}

void CMenuStateSelectPlayer::GoTo(int32_t id) {
    // Exit stores whatever m_selected holds, so this makes it store the skater from entry again.
    m_selected = m_skaterAtEntry;
    CSkateboardingMenuBase::GoTo(id);
}

void CMenuStateSelectPlayer::OnButtonPressed(std::string_view name) {
    // The middle face, place 2, is the current skater, so the click turns by the distance from it:
    // place 0 goes two back and place 4 two on. Select wraps the result.
    if (const std::optional<int32_t> place = kThumbnails.Find(name)) Select(m_selected + *place - kThumbnailCount / 2);
    if (name == "PLAYER_LEFT") OnLeft();
    if (name == "PLAYER_RIGHT") OnRight();
    if (name == "TALK_BUTTON") Talk();
    if (name == "TEXT_UP") ScrollBiography(false);
    if (name == "TEXT_DOWN") ScrollBiography(true);
    if (name == "BIO_LEFT") m_pageSpinner->Previous();
    if (name == "BIO_RIGHT") m_pageSpinner->Next();
}

void CMenuStateSelectPlayer::OnElementRollover(const Rollover& rollover) {
    // Runs first, since the redraw below has to override the frame that a rollover would give the
    // face.
    CSkateboardingMenuBase::OnElementRollover(rollover);
    // A face under the pointer, or one that it leaves, shows still whether it is chosen or locked.
    if (kThumbnails.Find(rollover.element.GetName())) ShowThumbnails();
}

void CMenuStateSelectPlayer::OnUp() {
    CSkateboardingMenuBase::OnUp();
    ScrollBiography(false);
}

void CMenuStateSelectPlayer::OnDown() {
    CSkateboardingMenuBase::OnDown();
    ScrollBiography(true);
}

void CMenuStateSelectPlayer::OnSpinnerChanged(CBaseSpinner&, uint32_t index) {
    m_bioShown = index == kBiographyPage;
    ShowPage();
}

void CMenuStateSelectPlayer::ShowPage() {
    // Before the first skater is chosen, the page is turned to its first side.
    const bool locked =
        std::cmp_less(m_selected, m_skaters.size()) && IsLocked(Unlockables().GetSkaterState(m_selected));
    // Exactly one of the three groups shows: the biography whenever its page is turned up,
    // otherwise the unlock note for a locked skater and the skills for the rest.
    SetGroupVisible("skillTicks", !m_bioShown && !locked);
    SetGroupVisible("lockWords", !m_bioShown && locked);
    SetGroupVisible("bioWords", m_bioShown);
    if (locked) SetElementCaption("WORDS_UNLOCK", m_skaters[m_selected].unlock);
    RefreshTextArrows();
}

void CMenuStateSelectPlayer::Select(int32_t skater) {
    m_selected = WrapSkater(skater);
    // Comes before the drawing, because the preview shows the first player's skater and the custom
    // skater's theme song is read from the current skater's record.
    Parts().SelectSkater(0, m_selected);
    const LockState state = Unlockables().GetSkaterState(m_selected);
    ShowName(state);
    ShowThumbnails();
    ShowSkills(state);
    ShowBiography(state);
    ShowPage();
    PlayThemeSong();
    ShowPreview(state);

    const bool selectable = state == kLockSelectable;
    GetManager().GetToolbar()->SetAcceptActive(selectable);
    // Has to be set before Talk, which does nothing while the button is inactive.
    SetElementEnabled("TALK_BUTTON", selectable);
    // The custom skater stays silent when turned to, but still speaks on the button or the talk
    // key.
    if (selectable && m_selected != kCustomSkater) Talk();
}

void CMenuStateSelectPlayer::ShowName(LockState state) {
    std::string name = ToUpper(m_skaters[m_selected].bio[kFullName]);
    if (m_selected == kCustomSkater) {
        name = Parts().GetDisplayName();
        // A name shorter than two characters, such as a lone blank, would look empty. The custom
        // skater's name is shown whatever his lock state.
        if (name.size() < 2) name = "CUSTOM";
    } else if (state == kLockHidden) {
        name = "TOP SECRET";
    } else if (state == kLockInvalid) {
        name = "???";
    }
    SetElementCaption("SkaterName", name);
}

void CMenuStateSelectPlayer::ShowThumbnails() {
    for (int32_t place = 0; place < kThumbnailCount; ++place) {
        // Lays the neighbours out around the middle, wrapping at the ends: with skater 0 selected,
        // place 0 shows skater kSkaterCount - 2 and place 4 shows skater 2.
        const int32_t skater = WrapSkater(m_selected + place - kThumbnailCount / 2);
        const LockState state = Unlockables().GetSkaterState(skater);
        const GuiState unselected = state == kLockSelectable ? kGuiNormal : kGuiDisabled;
        SetElementFrame(kThumbnails.GetName(place), skater == m_selected ? kGuiHighlighted : unselected);

        const std::string colour = Format("THUMB_COLOR_%d", place + 1);
        const std::string grey = Format("THUMB_GREY_%d", place + 1);
        // The colour picture serves every state but kLockNotSelectable. Unless the skater is
        // selectable it holds the hidden portrait, so it doesn't give away who he is; a
        // kLockNotSelectable skater shows his own face in grey.
        SetElementFrame(colour, state == kLockSelectable ? skater : kHiddenPortrait);
        SetElementFrame(grey, skater);
        ShowElement(colour, state != kLockNotSelectable);
        ShowElement(grey, state == kLockNotSelectable);
    }
}

void CMenuStateSelectPlayer::ShowSkills(LockState state) {
    constexpr float kBestSkill = 10;
    for (size_t skill = 0; skill < kSkillCount; ++skill) {
        const float value = state == kLockSelectable ? m_skaters[m_selected].skills[skill] : 0;
        // The value becomes the frame number with its fraction dropped: 7.8 gives frame 7, and 12
        // is held at 10. Element names count from 001, while the skills count from 0.
        SetElementFrame(Format("skill_ticks_%03zu", skill + 1),
                        static_cast<uint32_t>(std::clamp(value, 0.0f, kBestSkill)));
    }
}

void CMenuStateSelectPlayer::ShowBiography(LockState state) {
    if (state == kLockCompleted) return;
    // A copy, so that the labels and the blanks for locked skaters don't stay in m_skaters for the
    // next time he is shown.
    std::vector<std::string> bio = m_skaters[m_selected].bio;
    if (m_selected == kCustomSkater) {
        const int32_t chosen = Parts().GetSkaterRecord(kCustomSkater)[eSEL_NICKNAME];
        // A user's file may choose an item that the slot doesn't have.
        const CPartItem* nickname = Parts().GetItemAt(kCustomSkater, eSEL_NICKNAME, chosen);
        if (!nickname) nickname = Parts().GetItemAt(kCustomSkater, eSEL_NICKNAME, 0);
        bio[kNickname] = "NICKNAME: " + (nickname ? nickname->name : "");
        // Month and day are kept from 0, so a stored 0 and 0 reads 1/1.
        bio[kBirthday] = Format("BIRTHDAY: %i/%i", Parts().GetBirthMonth() + 1, Parts().GetBirthDay() + 1);
    }
    // The files give the bare word, which the skater's own loader compares.
    if (bio[kStance].find(' ') == std::string::npos) bio[kStance].insert(0, "STANCE: ");
    // The order of these three matters. A hidden skater keeps only the labels, then whoever isn't
    // selectable gets the general story, and an invalid one loses everything; were that last step
    // earlier, the story would come back.
    if (state == kLockHidden) bio = {"", "NICKNAME: ", "STANCE: ", "BIRTHDAY: ", ""};
    if (state != kLockSelectable) bio[kStory] = kLockedStory;
    if (state == kLockInvalid) bio.assign(kBioTextCount, "");

    SetElementCaption("WORDS_BIO_NICKNAME", bio[kNickname]);
    SetElementCaption("WORDS_BIO_STANCE", bio[kStance]);
    SetElementCaption("WORDS_BIO_BIRTHDAY", bio[kBirthday]);
    SetElementCaption(kStoryField, bio[kStory]);
    RefreshTextArrows();
}

void CMenuStateSelectPlayer::ScrollBiography(bool forward) {
    if (const auto story = FindComponent<IGuiElementComponent>(kStoryField))
        forward ? story->ScrollForward() : story->ScrollBackward();
    RefreshTextArrows();
}

void CMenuStateSelectPlayer::RefreshTextArrows() {
    const auto story = FindComponent<IGuiElementComponent>(kStoryField);
    if (!story) return;
    // The arrows show only on the biography page and only when the story is longer than its field;
    // each is then enabled while there is text left in its direction. So this has to run after a
    // new story, a scroll or a turn of the page.
    SetGroupVisible("bioArrows", m_bioShown && story->GetLineCount() > story->GetVisibleLineCount());
    SetElementEnabled("TEXT_UP", story->CanScrollBackward());
    SetElementEnabled("TEXT_DOWN", story->CanScrollForward());
}

void CMenuStateSelectPlayer::ShowPreview(LockState state) {
    CBackground3dSkater& stage = *GetManager().GetSkaterBackground();
    CCustomSkaterObject& preview = *stage.GetSkaterObject();
    preview.MarkForRebuild();
    preview.SetIdleAnimationsEnabled(true);

    // In any state but these two the skater isn't shown at all, and the padlock takes his place.
    const bool secret = state != kLockSelectable && state != kLockNotSelectable;
    GetManager().ShowSkaterBackground(!secret, false);
    SetElementFrame("padlock", kPadlockShut);
    ShowElement("padlock", secret);
    if (state == kLockNotSelectable) {
        // Dims the model to a silhouette. The lights belong to the stage and outlast the skater,
        // hence the reset for the others.
        stage.SetLightColour(kSilhouetteLight, kSilhouetteLight, kSilhouetteLight);
    } else {
        stage.ResetLights();
    }
}

void CMenuStateSelectPlayer::PlayThemeSong() const {
    std::string file;
    if (m_selected == kCustomSkater) {
        const CPartItem* song = Parts().GetItem(eSEL_THEMESONG, Parts().GetCurrentSkaterRecord()[eSEL_THEMESONG]);
        // With no song found, whatever is playing goes on.
        if (!song) return;
        file = song->file;
    } else {
        const std::string name = m_selected == kYoungerBrother ? "QUIM DRAVIK" : m_skaters[m_selected].bio[kFullName];
        // The full name in capitals is part of the file's name: "First Last" looks for
        // kid_theme_long_FIRST LAST.mp3. A changed name in a skater's file therefore changes the
        // song looked for.
        file = "Music/kid_themes/kid_theme_long_" + ToUpper(name) + ".mp3";
    }
    PlaySong(file);
}

bool CMenuStateSelectPlayer::OnKeyDown(const Event& event) {
    // The talk key counts as handled even when Talk has nothing to do, so the base class doesn't
    // see it.
    if (!IsTalkKey(event.elementID)) return CSkateboardingMenuBase::OnKeyDown(event);
    Talk();
    return true;
}

void CMenuStateSelectPlayer::Talk() {
    if (!IsElementActive("TALK_BUTTON")) return;
    // Goes through the topics in order: the greeting until its line has been played, then the
    // introduction, and from then on the story, which may repeat.
    const std::string_view topic = HasUnsaidLine(m_selected, "Greeting")       ? "Greeting"
                                   : HasUnsaidLine(m_selected, "Introduction") ? "Introduction"
                                                                               : "Story";
    GetManager().GetPreviewSkater()->SpeakLine(m_selected, topic);
}

}  // namespace menus
