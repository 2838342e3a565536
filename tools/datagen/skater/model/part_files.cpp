/*
 * Writes the XML that tells the game what a playable character can wear and how well he skates.
 * WritePartFiles handles the custom kid first, through WriteCustomSkater, and then the other
 * playable members of the cast. MakeVariables produces the skills and the story, and CPartFile
 * appends one selection element after another to the root it is given. File names in the items
 * must agree with those under which the models and textures are written, since the two are tied by
 * name alone.
 */
#include "tools/datagen/skater/model/part_files.h"

#include <algorithm>
#include <cctype>

#include "engine/core/io/text.h"
#include "tools/datagen/formats/xml.h"
#include "tools/datagen/output.h"
#include "tools/datagen/skater/model/catalogue.h"
#include "tools/datagen/skater/model/head.h"

namespace datagen::skater {
namespace {

constexpr std::string_view kOwnCaption = "SIGNATURE";
constexpr std::string_view kNicknames[] = {"ROOKIE", "ACE",   "WHEELS",   "SCABS",   "ZIPPY",
                                           "NOODLE", "TURBO", "SPROCKET", "WOBBLES", "LEGEND"};
constexpr int kVoiceCount = 5;
// The index of a character who has no theme song file of his own.
constexpr int kSharesHisBrothersSong = 3;

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    for (char& letter : upper) letter = static_cast<char>(std::toupper(letter));
    return upper;
}

/// Writes one character's slots. A new tour has item 0 of each, so that is always the character's own.
class CPartFile {
public:
    // Keeps references to the root and the character, so both must outlive the object.
    CPartFile(XmlElement& root, const Character& character)
        : m_root(root), m_character(character), m_look(character.look), m_custom(character.index == kCustomKid) {}

    // Appends to the root, so a second call on the same object would list the slots twice.
    void AddSlots() {
        AddModelSlots();
        AddColorSlots();
        AddBoardSlots();
        AddPrintSlots();
        AddIdentitySlots();
    }

private:
    // Starts a slot, which then receives the items until the next Open. Nothing is open at first,
    // and AddItem follows m_slot unchecked, so Open must come before it.
    void Open(std::string_view slot) { m_slot = &m_root.Add("selection", {{"name", slot}}); }

    // The caption goes in front of the given attributes and the lock behind them; an empty lock
    // writes no attribute. The returned element lets a caller add more, as AddHeadSlots and
    // Require do.
    XmlElement& AddItem(std::string_view caption, std::string_view lock = {}, Attributes attributes = {}) {
        attributes.insert(attributes.begin(), {"name", caption});
        if (!lock.empty()) attributes.push_back({"lock", lock});
        return m_slot->Add("item", std::move(attributes));
    }

    /// The character's own first, and never locked; the others follow when `all` is set.
    template <class Value>
    static std::vector<Choice<Value>> OwnFirst(Choices<Value> choices, Value own, bool all = true) {
        // The own value borrows its caption from the table, or is called SIGNATURE if it is not
        // there. With a table of A, B and C, an own value of C gives C, A, B, while an own value
        // of X gives SIGNATURE, A, B, C.
        const auto found = std::ranges::find(choices, own, &Choice<Value>::value);
        std::vector<Choice<Value>> list{{own, found != choices.end() ? found->caption : kOwnCaption}};
        if (all)
            std::ranges::copy_if(choices, std::back_inserter(list),
                                 [own](const auto& choice) { return choice.value != own; });
        return list;
    }

    // The file name is made from the caption, so the character's own value has to be in the table.
    // Otherwise the item would point to a file named after SIGNATURE.
    template <class Value>
    void AddModels(std::string_view slot, std::string_view kind, Choices<Value> choices, Value own) {
        Open(slot);
        for (const auto& choice : OwnFirst(choices, own))
            AddItem(choice.caption, choice.lock, {{"file", GetModelFile(kind, choice.caption)}});
    }

    // Six digits with leading zeros, so 0x00FF80 becomes 00FF80 and not FF80.
    void AddColors(std::string_view material, Choices<uint32_t> colors) {
        for (const auto& [rgb, caption, lock] : colors)
            AddItem(caption, lock, {{"material", material}, {"color", ormo::Format("%06X", rgb)}});
    }

    // Returns the item so that a deck graphic can be tied to its brand with Require.
    XmlElement& AddPrint(Article article, std::string_view material, const Design& design, std::string_view lock = {}) {
        return AddItem(design.word, lock,
                       {{"file", "../../customize/textures/" + GetPrintFile(article, design)}, {"material", material}});
    }

    // Ties an item to what is chosen in another slot. The value is matched with a caption, so it
    // has to be spelt just as that slot's item is.
    static void Require(XmlElement& item, std::string_view slot, std::string_view caption) {
        item.attributes.insert(item.attributes.end(), {{"filterType", slot}, {"filterValue", caption}});
    }

    /// The board editor keeps a slot's last caption for when nothing fits. Without a value, no filter lets it through.
    void AddReservedItem() { AddItem("NONE", {}, {{"filterType", "eSEL_BRAND"}}); }

    void AddModelSlots() {
        // The game takes the custom skater's body for its height, so these stay in order.
        Open("eSEL_BODY");
        // The custom kid is offered all builds in table order; others get just the one they have.
        // Its basepath leads to the folder that holds the shirts and pants cut for that build,
        // which is why those items below need no path.
        for (const auto& build : kBuildChoices) {
            if (!m_custom && build.value != m_look.build) continue;
            XmlElement& body = AddItem(build.caption, {}, {{"file", "../customize/body.dff"}});
            body.Add("data", {{"tag", "basepath"}, {"value", "models/" + GetBuildFolder(build.value)}});
            body.Add("data", {{"tag", "basepath_anim"}, {"value", "models/anims/"}});
        }
        Open("eSEL_SKATEBOARD");
        AddItem("STANDARD", {}, {{"file", "../skateboard/board.dff"}});
        AddHeadSlots();
        AddModels("eSEL_SHIRT", "shirt", kShirtChoices, m_look.shirt);
        AddModels("eSEL_PANTS", "pants", kPantsChoices, m_look.pants);
        AddModels("eSEL_SHOE", "../customize/shoes", kShoeChoices, m_look.shoes);
    }

    /// Tall hair and headgear exclude each other. The hair wins where it can be changed, and else the headgear.
    void AddHeadSlots() {
        Open("eSEL_HELMET");
        // NONE has no file and turns nothing off, so tall hair shows again once the headgear is
        // taken off. The other headgear hides the hair if the character's own hair is tall.
        for (const auto& [style, caption, lock] : OwnFirst(kHeadgearChoices, m_look.headgear)) {
            Attributes& attributes = AddItem(caption, lock).attributes;
            if (style == Headgear::kNone) continue;
            attributes.push_back({"file", GetModelFile("../customize/helmet", caption)});
            if (IsTall(m_look.hair)) attributes.push_back({"turnOff0", "eSEL_HAIRSTYLE"});
        }
        Open("eSEL_HEAD");
        AddItem(kOwnCaption, {}, {{"file", GetModelFile("../customize/head", m_character.name)}});
        Open("eSEL_HAIRSTYLE");
        // A fixed character gets a single hairstyle here, so it is left to the headgear items to
        // hide it. The crop gets no file. For the custom kid, a tall style turns the helmet slot
        // off instead.
        for (const auto& [style, caption, lock] : OwnFirst(kHairStyleChoices, m_look.hair, m_custom)) {
            Attributes& attributes = AddItem(caption).attributes;
            if (style != Hair::kCrop) attributes.push_back({"file", GetModelFile("../customize/hair", caption)});
            if (m_custom && IsTall(style)) attributes.push_back({"turnOff0", "eSEL_HELMET"});
        }
    }

    // Hair and skin can be recoloured on the custom kid alone, while the pants' colours are open
    // to all.
    void AddColorSlots() {
        Open("eSEL_HAIRCOLOR");
        AddColors(kHairTexture, OwnFirst(kHairColorChoices, m_look.hairColor, m_custom));
        Open("eSEL_FACE");
        if (m_custom) {
            // The suffix picks the first frame's layer set, which WriteLayerSets names in the same
            // way.
            for (const auto& face : kKidFaceChoices)
                AddItem(face.caption, {}, {{"file", GetKidEyesName(face) + ".001"}});
        } else {
            AddItem(kOwnCaption);
        }
        Open("eSEL_SKINCOLOR");
        AddColors(kSkinTexture, OwnFirst(kSkinColorChoices, m_look.skin, m_custom));
        Open("eSEL_PANTSCOLOR");
        AddColors(kPantsTexture, OwnFirst(kPantsColorChoices, m_look.pantsColor));
    }

    void AddBoardSlots() {
        // The brand that a Print has by default, under which the character's own deck is listed
        // too.
        const std::string_view houseBrand = Print{}.brand;
        Open("eSEL_BRAND");
        AddItem(houseBrand);
        // A print of another brand brings its brand along, with the same lock. Such a brand should
        // therefore have one entry in the table, or it would be listed once for each of its
        // prints.
        for (const Print& print : kPrintChoices) {
            if (print.brand != houseBrand) AddItem(print.brand, print.lock);
        }
        Open("eSEL_BOARDGRAPHICS");
        Require(AddPrint(kOnDeck, kDeckTexture, m_look.design), "eSEL_BRAND", houseBrand);
        for (const Print& print : kPrintChoices) {
            if (print.articles & kOnDeck)
                Require(AddPrint(kOnDeck, kDeckTexture, print.design, print.lock), "eSEL_BRAND", print.brand);
        }
        // Has to stay the last item of its slot, as in the tape and wheel slots below; new items
        // go above it.
        AddReservedItem();
        Open("eSEL_BOARDTAPE");
        AddColors(kTapeTexture, kTapeColorChoices);
        Require(AddItem("RUNIC", {}, {{"material", kTapeTexture}, {"color", "4A3080"}}), "eSEL_BRAND", "RUNEBOARD");
        AddReservedItem();
        Open("eSEL_WHEELCOLOR");
        AddColors(kWheelTexture, kWheelColorChoices);
        AddReservedItem();
    }

    // The character's own design comes first and unlocked, whatever the table holds. A catalogue
    // print follows if its set of articles includes this one.
    void AddPrints(std::string_view slot, Article article, std::string_view material) {
        Open(slot);
        AddPrint(article, material, m_look.design);
        for (const Print& print : kPrintChoices) {
            if (print.articles & article) AddPrint(article, material, print.design, print.lock);
        }
    }

    void AddPrintSlots() {
        AddPrints("eSEL_SHIRTGRAPHICS", kOnShirt, kShirtTexture);
        AddPrints("eSEL_HELMETPATTERN", kOnHelmet, kHelmetTexture);
        AddPrints("eSEL_SHOEPATTERN", kOnShoes, kShoeTexture);
    }

    void AddIdentitySlots() {
        Open("eSEL_ID");
        if (!m_custom) AddItem(kOwnCaption, {}, {{"id", m_character.name}});
        // Gives the custom kid ten voices in pairs: boy_voice_1, girl_voice_1, boy_voice_2 and so
        // on. For others the condition fails at once, leaving the one item added above.
        for (int voice = 1; m_custom && voice <= kVoiceCount; ++voice) {
            for (const char* kind : {"boy", "girl"}) {
                const std::string name = ormo::Format("%s_voice_%d", kind, voice);
                AddItem(ToUpper(name), {}, {{"id", name}});
            }
        }

        Open("eSEL_NICKNAME");
        // Put in capitals before the comparison below, because the table is in capitals. A kid
        // nicknamed Ace would thus not be offered ACE twice.
        const std::string own = ToUpper(m_character.profile.nickname);
        AddItem(own, {}, {{"text", own}});
        for (const std::string_view nickname : kNicknames) {
            if (m_custom && nickname != own) AddItem(nickname, {}, {{"text", nickname}});
        }

        Open("eSEL_THEMESONG");
        for (const Character& other : GetCast()) {
            const bool hasSong =
                other.IsPlayable() && other.index != kCustomKid && other.index != kSharesHisBrothersSong;
            // The custom kid may pick the song of any character who has one, and the others get
            // just their own. For the character without a song nothing passes, and his slot stays
            // empty.
            if (!hasSong || (!m_custom && other.index != m_character.index)) continue;
            AddItem(ToUpper(other.profile.nickname), {},
                    {{"file", "Music/kid_themes/kid_theme_long_" + ToUpper(other.profile.fullName) + ".mp3"}});
        }
    }

    XmlElement& m_root;
    XmlElement* m_slot = nullptr;
    const Character& m_character;
    const Look& m_look;
    bool m_custom;
};

XmlElement MakeVariables(const Profile& profile) {
    // Bound by position, so the names must follow the order in which the skills are declared;
    // otherwise values would be written under the wrong attributes.
    const auto& [air, speed, flip, spin, balance] = profile.skills;
    XmlElement root{"skater"};
    root.Add("variable", {{"name", "m_vSkills"},
                          {"type", "skillset"},
                          {"air", air},
                          {"speed", speed},
                          {"flip", flip},
                          {"spin", spin},
                          {"balance", balance}});
    root.Add("variable", {{"name", "m_vBio"},
                          {"type", "bio"},
                          {"fullname", profile.fullName},
                          {"nickname", "NICKNAME: " + ToUpper(profile.nickname)},
                          {"stance", profile.stance},
                          {"birthday", "BIRTHDAY: " + std::string(profile.birthday)},
                          {"text", profile.story}});
    return root;
}

/// An opponent crouches all the way and never errs, so he must be slower than the slowest player to be beaten.
XmlElement MakeOpponentVariables(Profile profile) {
    // The reference matters, as it makes the change reach the profile that is passed on. The
    // profile itself is a copy, so the character keeps his real speed.
    auto& [air, speed, flip, spin, balance] = profile.skills;
    speed = 1;
    return MakeVariables(profile);
}

void WriteCustomSkater(COutput& output, const Character& kid) {
    XmlElement parts{"skater"};
    parts.Add("info", {{"fname", "CUSTOM"}, {"lname", "KID"}, {"bmonth", 0}, {"bday", 0}});
    CPartFile(parts, kid).AddSlots();
    output.Write("models/custom_parts.xml", EncodeXml(parts));
    // Three heights with two endings make six files, all with the same variables. What the kid can
    // wear is kept apart from them, in custom_parts.xml.
    for (const std::string name : {"models/Custom_Short", "models/Custom_Med", "models/Custom_Tall"}) {
        for (const char* ending : {".xml", "_npc.xml"})
            output.Write(name + ending, EncodeXml(MakeVariables(kid.profile)));
    }
}

}  // namespace

void WritePartFiles(COutput& output) {
    WriteCustomSkater(output, GetCharacter(kCustomKid));
    for (const Character& character : GetCast()) {
        if (!character.IsPlayable() || character.index == kCustomKid) continue;
        const std::string name = "models/" + std::string(character.name);
        // The slots are added to this root only, so the opponent's file carries skills and story
        // but nothing to wear.
        XmlElement root = MakeVariables(character.profile);
        output.Write(name + "_npc.xml", EncodeXml(MakeOpponentVariables(character.profile)));
        CPartFile(root, character).AddSlots();
        output.Write(name + ".xml", EncodeXml(root));
    }
}

}  // namespace datagen::skater
