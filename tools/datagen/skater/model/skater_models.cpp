/*
 * Generates the skaters' models, textures and flip-books, along with the signpost and the blink
 * script. GenerateSkaterModels runs the writers in turn, and they share nothing but the output.
 * Models come from the part makers by way of MakeModel or MakeWholeModel, while pictures go
 * through WriteTextureFile, which puts copies into all texture folders. File names are the link
 * between these files and the part files, so a name changed on one side has to change on the
 * other.
 */
#include "tools/datagen/skater/model/skater_models.h"

#include <set>

#include "engine/core/io/text.h"
#include "platform/kit/image.h"
#include "tools/datagen/fonts/lettering.h"
#include "tools/datagen/formats/flip_book.h"
#include "tools/datagen/formats/xml.h"
#include "tools/datagen/skater/model/body.h"
#include "tools/datagen/skater/model/catalogue.h"
#include "tools/datagen/skater/model/face_art.h"
#include "tools/datagen/skater/model/gear_art.h"
#include "tools/datagen/skater/model/head.h"
#include "tools/datagen/skater/model/headgear.h"
#include "tools/datagen/skater/model/loft.h"
#include "tools/datagen/skater/model/outfit.h"
#include "tools/datagen/skater/model/part_files.h"

namespace datagen::skater {
namespace {

struct Page {
    // The picture's file name without its .png ending.
    std::string stem;
    CCanvas picture;
};

template <class Contents>
void WriteTextureFile(COutput& output, std::string_view folder, const std::string& name, const Contents& contents) {
    // The folder is put between models/ and the texture folder, so it must end in a slash.
    for (const std::string_view textures : kTextureFolders)
        output.Write(std::string("models/").append(folder).append(textures) + name, contents);
}

/// One frame for each page. A layer set is such a flip-book too.
void WriteFlipBook(COutput& output, std::string_view folder, const std::string& name, const std::vector<Page>& pages) {
    FlipBook book;
    for (const auto& [stem, picture] : pages) {
        // The page's index is read before the page is added: the first frame shows page 0, the
        // second page 1.
        book.frames.push_back({.page = static_cast<int>(book.pages.size())});
        book.pages.push_back({stem + ".png"});
        WriteTextureFile(output, folder, stem + ".png", picture.ToPng());
    }
    WriteTextureFile(output, folder, name + ".txa", EncodeTxa(book));
}

// Frames count from 0 in the code but from 1 in file names, so frame 0 of ck_skin becomes
// ck_skin.001.
std::string Numbered(const std::string& name, int frame) {
    return ormo::Format("%s.%03d", name.c_str(), frame + 1);
}

// Writes the eyes and the mouth as a flip-book each, with all their frames. The skin colour is
// painted in beneath them, and the files are named after the character's code, so characters with
// the same code share them within a folder.
void WriteFace(COutput& output, std::string_view folder, const Character& character) {
    const Look& look = character.look;
    const auto write = [&](const char* feature, int frameCount, auto paint) {
        const std::string name = std::string(character.code) + feature;
        std::vector<Page> pages;
        for (int frame = 0; frame < frameCount; ++frame)
            pages.push_back(
                {Numbered(name, frame), OverColor(look.skin, paint(look.face, frame, Rgb(look.hairColor)))});
        WriteFlipBook(output, folder, name, pages);
    };
    write("_eyes", kEyesFrameCount, PaintEyes);
    write("_mouth", kMouthFrameCount, PaintMouth);
}

/// The game tints a layer by its name: "noRemap" keeps its colours, and "brow" takes the hair's.
void WriteLayerSets(COutput& output) {
    const std::pair<std::string, CCanvas> details[] = {
        {kSkinTexture, PaintSkinDetail()}, {kHairTexture, PaintHairDetail()},   {kPantsTexture, PaintPantsDetail()},
        {kTapeTexture, PaintTapeDetail()}, {kWheelTexture, PaintWheelDetail()},
    };
    // Each detail becomes a set with a single layer: ck_skin.001.txa, for one, names the page
    // ck_skin_noRemap.png. The details are written without a colour beneath them.
    for (const auto& [name, detail] : details)
        WriteFlipBook(output, "skateboard/", Numbered(name, 0), {{name + "_noRemap", detail}});

    const Look& kid = GetCharacter(kCustomKid).look;
    // Unlike in WriteFace, each frame is a set of its own here, as the pages of a set are its
    // layers.
    for (int frame = 0; frame < kMouthFrameCount; ++frame) {
        WriteFlipBook(output, "customKid/", Numbered("kidta_mouth", frame),
                      {{Numbered("lips_noRemap", frame), PaintMouth(kid.face, frame, Rgb(kid.hairColor))}});
    }
    for (const auto& face : kKidFaceChoices) {
        // Goes into the names of the layers' files, so two faces must not have captions that
        // differ in case alone, or one would overwrite the other.
        const std::string prefix = ormo::ToLower(face.caption);
        for (int frame = 0; frame < kEyesFrameCount; ++frame) {
            // The eyes and the brows are separate layers so that the brows can follow the hair.
            // They are painted in a light grey for the game to tint.
            WriteFlipBook(output, "customKid/", Numbered(GetKidEyesName(face), frame),
                          {{Numbered(prefix + "_noRemap", frame), PaintEyes(face.value, frame, Rgb(kid.hairColor))},
                           {Numbered(prefix + "_brow", frame), PaintBrows(face.value, Rgb(0xC0C0C0))}});
        }
    }
}

void WritePrint(COutput& output, Article article, const Design& design) {
    // Compares for equality, so it expects a single article and not a combination. Whatever is not
    // a helmet, a shirt or a deck is painted as a shoe.
    const auto paint = article == kOnHelmet  ? PaintHelmet
                       : article == kOnShirt ? PaintShirt
                       : article == kOnDeck  ? PaintDeck
                                             : PaintShoe;
    WriteTextureFile(output, "customize/", GetPrintFile(article, design), kit::EncodeBmp(*paint(design).ToImage()));
}

void WritePrints(COutput& output) {
    for (const Article article : kArticles) {
        for (const Print& print : kPrintChoices) {
            // A catalogue print is written just for the articles it is meant for.
            if (print.articles & article) WritePrint(output, article, print.design);
        }
        for (const Character& character : GetCast()) {
            const Look& look = character.look;
            // A playable character's design is written for all articles, since it heads each of
            // his print slots. The helmet's version has other colours but the same id, so its file
            // is found under the name that the part files derive from the plain design.
            if (character.IsPlayable())
                WritePrint(output, article, article == kOnHelmet ? look.GetHelmetDesign() : look.design);
        }
    }
    for (const Design& design : kStaffShirtChoices) WritePrint(output, kOnShirt, design);
}

/// Shared parts come in the custom kid's colours, until the game dresses them.
void WriteParts(COutput& output) {
    // The list must not be empty, as its first part is looked at. If that part has no faces, no
    // file is written; in the part files, the crop and the missing headgear accordingly name none.
    const auto write = [&](const std::string& name, std::vector<Part> parts, int character = kCustomKid) {
        if (!parts.front().mesh.faces.empty())
            output.Write("models/" + name, EncodeDff(MakeModel(std::move(parts), GetCharacter(character))));
    };
    write("customize/body.dff", {OnBody(MakeNeckAndHands())});
    write("skateboard/board.dff", {MakeBoardPart()});
    for (const auto& hair : kHairStyleChoices)
        write(GetModelFile("customize/hair", hair.caption), {OnHead(MakeHair(hair.value))});
    for (const auto& gear : kHeadgearChoices)
        write(GetModelFile("customize/helmet", gear.caption), {OnHead(MakeHeadgear(gear.value))});
    for (const auto& shoes : kShoeChoices)
        write(GetModelFile("customize/shoes", shoes.caption), MakeShoeParts(shoes.value));
    // Heads are made with their own character's index, because their eye and mouth textures bear
    // his name and PaintTexture would refuse them for anyone else.
    for (const Character& character : GetCast()) {
        if (character.IsPlayable())
            write(GetModelFile("customize/head", character.name), {OnHead(MakeHead(character))}, character.index);
    }

    // Shirts and pants are cut anew for each build and go into its folder, where the chosen body's
    // basepath leads.
    for (const auto& build : kBuildChoices) {
        const std::string folder = GetBuildFolder(build.value);
        for (const auto& shirt : kShirtChoices)
            write(folder + GetModelFile("shirt", shirt.caption), {OnBody(MakeShirt(shirt.value, build.value))});
        for (const auto& pants : kPantsChoices)
            write(folder + GetModelFile("pants", pants.caption), {OnBody(MakePants(pants.value, build.value))});
        for (const Character& character : GetCast()) {
            // The custom kid can take any build, so his face is put into all the folders; the
            // others need theirs in one.
            const bool hasBuild = character.index == kCustomKid || character.look.build == build.value;
            if (character.IsPlayable() && hasBuild) WriteFace(output, folder, character);
        }
    }
}

/// The custom kid's face in other hair and clothes. The game gives each a skin and a hair colour of its own.
void WritePassersBy(COutput& output) {
    struct Variation {
        Build build;
        Hair hair;
        Headgear headgear;
        Pants pants;
    };
    // The position in this list also picks the pants' colour and the shirt's print, so both of
    // those tables need at least as many entries as there are variations.
    constexpr Variation kVariations[] = {
        {Build::kSlim, Hair::kPonytail, Headgear::kCap, Pants::kShorts},
        {Build::kStocky, Hair::kSpikes, Headgear::kNone, Pants::kCargo},
        {Build::kMedium, Hair::kPigtails, Headgear::kNone, Pants::kJeans},
        {Build::kSlim, Hair::kShag, Headgear::kBeanie, Pants::kJeans},
    };
    for (size_t i = 0; i < std::size(kVariations); ++i) {
        // A fresh copy each time, so that neither the cast nor the next variation is affected.
        Character kid = GetCharacter(kCustomKid);
        kid.look.build = kVariations[i].build;
        kid.look.hair = kVariations[i].hair;
        kid.look.headgear = kVariations[i].headgear;
        kid.look.pants = kVariations[i].pants;
        kid.look.pantsColor = kPantsColorChoices[i].value;
        kid.look.design = kPrintChoices[i].design;
        // Numbering starts at 2, so the four variations become kid2.dff to kid5.dff.
        output.Write(ormo::Format("models/NPC/kid%zu.dff", i + 2), EncodeDff(MakeWholeModel(kid, /*withBoard=*/false)));
    }
}

void WriteNpcs(COutput& output) {
    std::set<std::string_view> faces;
    for (const Character& character : GetCast()) {
        output.Write("models/NPC/" + std::string(character.name) + ".dff",
                     EncodeDff(MakeWholeModel(character, /*withBoard=*/false)));
        // The insertion succeeds the first time a code is seen, so characters with a common code
        // have their face written once. Their models are still written one by one.
        if (faces.insert(character.code).second) WriteFace(output, "NPC/", character);
    }
    WritePassersBy(output);
}

/// A signpost. The game always shows its first two parts, the third once it has been read, and the fourth until then.
void WriteInfoSpot(COutput& output) {
    constexpr float kRadius = 34;
    constexpr Vec3 kCentre{0, 150, 0};
    const Mesh foot = MakeLathe({{26, 0}, {22, 7}, {0, 9}}).SetMaterial(Painted(0x3A3D48));
    // The disc's lower edge is at 150 - 34 = 116. The post's length of 118 makes it reach 2 into
    // the disc, so that no gap shows.
    const Mesh post = MakeCylinder(3.5f, kCentre.y - kRadius + 2, 8).SetMaterial(Painted(0xC4C8D0));
    Model model{.parts = {{.mesh = foot}, {.mesh = post}}};
    // The order counts: after the foot and the post, the read sign has to be the third part and
    // the new one the fourth.
    for (const auto& [name, rgb] : {std::pair{"infospot_read", 0x8A929Eu}, {"infospot_new", 0x2490F0u}}) {
        CCanvas picture(64, 64, kit::kWhite);
        DrawText(picture.Disc({32, 32}, 28, Rgb(rgb)), "i", {32, 33},
                 {.size = 50, .typeface = Typeface::kSerifBold, .stretch = 1.1f});
        model.textures.push_back({name, picture.ToImage(), kClamped});
        // The picture is mapped while the disc is still centred on the origin, from its top left
        // corner at (-34, 34) over 68 each way. Moving the disc first would shift the mapping off
        // it.
        model.parts.push_back({.mesh = MakeTube({0, 0, -4}, {0, 0, 4}, kRadius, 20)
                                           .MapPlanar({-kRadius, kRadius, 0}, {2 * kRadius, 0, 0}, {0, -2 * kRadius, 0})
                                           .Translate(kCentre)
                                           .SetMaterial(Textured(name))});
    }
    output.Write("models/NPC/infospot.dff", EncodeDff(model));
}

void WriteBlinkScript(COutput& output) {
    constexpr int kExpressionClass = 13;
    constexpr int kEyeChannel = 2;
    // Times are in seconds from the start. The eyes are shut from 0.04 to 0.12, and the last step
    // has to open them, or they would stay half shut after a blink.
    constexpr std::pair<float, EyesFrame> kSteps[] = {
        {0, kEyesHalfShut}, {0.04f, kEyesShut}, {0.12f, kEyesHalfShut}, {0.18f, kEyesOpen}};
    XmlElement script{"event_stream"};
    for (const auto& [seconds, frame] : kSteps) {
        XmlElement& event = script.Add("event");
        event.Add("timestamp", {{"value", seconds}});
        event.Add("eventClass", {{"value", kExpressionClass}});
        event.Add("eventType", {{"value", kEyeChannel}});
        // The frame's number is the one PaintEyes is given in WriteFace, so the script and the
        // flip-books must keep the same order of frames.
        event.Add("elementID", {{"value", frame}});
    }
    output.Write("models/blink.evt", EncodeXml(script));
}

}  // namespace
}  // namespace datagen::skater

void datagen::GenerateSkaterModels(COutput& output) {
    using namespace skater;
    WriteParts(output);
    WritePrints(output);
    WriteLayerSets(output);
    WritePartFiles(output);
    WriteNpcs(output);
    WriteInfoSpot(output);
    WriteBlinkScript(output);
}
