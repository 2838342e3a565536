/*
 * Checks the XML parser, the element tree and the writer, both singly and in a round trip.
 * CTranscript turns the parser's callbacks into one string, so a test can compare the whole course
 * of a parse at once. Files that must fail are read both by LoadXmlTree and by ParseXmlFile, which
 * have to give the same reason. The writer has to be opened before it takes elements, needs a
 * started element before it takes a whole one, and ends what is still open when closed.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/core/io/byte_reader.h"
#include "engine/core/xml/parser.h"
#include "engine/core/xml/xml_system.h"
#include "tests/support/platform/sandbox.h"

namespace ormo {
namespace {

/// Writes down what it is told.
class CTranscript : public virtual IContentHandler {
public:
    void StartElement(std::string_view name, IAttrGroup& attrs) override {
        text.append("(").append(name);
        // Attributes are written in the order the group holds them, which lets a transcript show
        // that document order is kept.
        for (const auto& attr : attrs) text += " " + attr->GetName() + "=" + attr->GetValue();
        if (onStart) onStart();
    }
    void EndElement(std::string_view) override { text += ")"; }
    void Characters(std::string_view run) override { text += run; }
    void Comment(std::string_view comment) override { text.append("#").append(comment); }

    std::string text;
    std::function<void()> onStart;
};

TEST(XmlParser, ReportsADocumentFedInPiecesAndRefusesReentry) {
    const auto parser = GetSystemPtr<CXmlSystem>()->CreateParser();
    const auto handler = CreateObject<CTranscript>();
    std::vector<uint32_t> lines;
    handler->onStart = [&] {
        // Called from inside a callback, so the parser is still at work. The attempt must be
        // refused and leave no trace in the transcript.
        EXPECT_FALSE(parser->ParseBuffer("<intruder/>"));
        lines.push_back(parser->GetCurrentLine());
    };
    parser->SetContentHandler(handler);
    EXPECT_TRUE(parser->ParseBuffer("<a z='1' y='&lt;'>\n<b", false));
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    // The 26 bytes include it and the "junk" after it, neither of which reaches the handler.
    EXPECT_TRUE(parser->ParseBuffer(std::string_view("/>text<!--note--></a>\0junk", 26)));
    EXPECT_EQ(handler->text, "(a z=1 y=<\n(b)text#note)");
    EXPECT_THAT(lines, testing::ElementsAre(1, 2));
    EXPECT_EQ(parser->GetCurrentLine(), 0u);
}

TEST(XmlParser, SaysWhyAFileFailed) {
    std::string deep;
    // The refusal comes at the 65th element. 64 tags of three characters stand before it, which
    // gives column 192.
    for (int i = 0; i < 100'000; ++i) deep += "<a>";
    for (int i = 0; i < 100'000; ++i) deep += "</a>";
    test::WriteFile("deep.xml", deep);
    test::WriteFile("empty.xml", "");
    // Columns count from zero: "<b>" fills 0 to 2 and "</" 3 and 4, so the name that does not
    // match is at 5.
    test::WriteFile("bad.xml", "<a>\n<b></a>");
    // Within the bounds by one, and past them by one.
    const std::string longest(CParser::kMaxAttributeLength, 'x');
    // The added x makes 131073 bytes, one more than the bound.
    test::WriteFile("long.xml", "<a>\n<b name='" + longest + "x'/></a>");
    test::WriteFile("longest.xml", "<a>\n<b name='" + longest + "'/></a>");
    // Markup that runs on for mebibytes is refused before it is all taken in.
    test::WriteFile("runs_on.xml", "<a>\n<b name='" + std::string(size_t{4} << 20, 'x') + "'/></a>");
    std::string deepest;
    for (uint32_t i = 0; i < CParser::kMaxDepth; ++i) deepest += "<a>";
    for (uint32_t i = 0; i < CParser::kMaxDepth; ++i) deepest += "</a>";
    test::WriteFile("deepest.xml", deepest);
    const char* kCases[][2] = {
        {"missing.xml", "ORMOxml: unable to open missing.xml\n"},
        {"empty.xml", "ORMOxml: zero-length file: empty.xml\n"},
        {"bad.xml", "mismatched tag (line: 2, col: 5)"},
        {"deep.xml", "ORMOxml: elements are nested more than 64 deep (line: 1, col: 192)"},
        {"long.xml", "ORMOxml: the attribute \"name\" is longer than 131072 bytes (line: 2, col: 0)"},
        {"runs_on.xml", "ORMOxml: a tag or a comment runs on for more than 131072 bytes (line: 2, col: 0)"},
    };
    // Each file goes through both ways of reading, so that neither can lose or reword the reason.
    for (const auto& [file, reason] : kCases) {
        SCOPED_TRACE(file);
        std::string error;
        EXPECT_FALSE(LoadXmlTree(file, &error));
        EXPECT_EQ(error, reason);
        const auto handler = CreateObject<CTranscript>();
        EXPECT_FALSE(ParseXmlFile(file, *handler, &error));
        EXPECT_EQ(error, reason);
    }
    for (const char* file : {"longest.xml", "deepest.xml"}) EXPECT_TRUE(LoadXmlTree(file)) << file;
}

TEST(XmlParser, SaysWhatStandsInTheFilesPlace) {
    namespace fs = std::filesystem;
    fs::create_directory("folder.xml");
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a parser
    // that simply opened it would hang.
    ASSERT_EQ(mkfifo("fifo.xml", 0600), 0);
    // The link points to itself, so following it can never arrive at a file.
    fs::create_symlink("loop.xml", "loop.xml");
    const char* kCases[][2] = {
        {"folder.xml", "ORMOxml: unable to open folder.xml: it is a folder, not a file\n"},
        {"fifo.xml", "ORMOxml: unable to open fifo.xml: it cannot be read (not a regular file)\n"},
        {"loop.xml", "ORMOxml: unable to open loop.xml: it cannot be read (Too many levels of symbolic links)\n"},
    };
    for (const auto& [file, reason] : kCases) {
        std::string error;
        EXPECT_FALSE(ParseXmlFile(file, *CreateObject<CTranscript>(), &error));
        EXPECT_EQ(error, reason);
    }
}

TEST(XmlTree, IsBuiltFromGivenBytesAndSearchedInOrderWithCase) {
    // Blanks before the number and letters after it are passed over, so ' -12x' reads as -12. The
    // text run is not counted as a child, which leaves c, c and C.
    const auto text = AsBytes("<r>text<c n=' -12x' f='2.5e1'><d/></c><c/><C/></r>");
    const auto bytes = CreateObject<CByteSeq>(std::vector(text.begin(), text.end()));
    const auto root = GetSystemPtr<CXmlSystem>()->CreateDOMParser()->Parse("not opened", bytes);
    ASSERT_EQ(root->Children().GetSize(), 3u);
    // Only direct children are searched, and d lies one level down.
    EXPECT_FALSE(root->FindChild("d"));

    const auto child = root->FindChild("c");
    // Adds a second attribute of the same name, and a lookup still returns the first. "N" is a
    // different name, so it falls back to the default.
    child->AddAttrInt("n", 5);
    EXPECT_EQ(child->Attrs().GetInt("n"), -12);
    EXPECT_EQ(child->Attrs().GetInt("N", 7), 7);
    EXPECT_EQ(child->Attrs().GetFloat("f"), 25);

    // An element that is in the list already is refused, so a single removal is enough to take it
    // out.
    EXPECT_FALSE(root->AddChild(child));
    EXPECT_TRUE(root->RemoveChild(child));
    EXPECT_FALSE(root->RemoveChild(child));
    EXPECT_EQ(root->Children().GetSize(), 2u);
}

TEST(XmlWriter, IndentsEscapesAndClosesWhatIsOpen) {
    const auto leaf = MakeElement("leaf");
    leaf->AddAttrString("text", "a&b \"<'>\"");
    leaf->AddAttrFloat("x", 1.5f);
    const auto branch = MakeElement("branch");
    EXPECT_TRUE(branch->AddChild(leaf));

    const auto writer = GetSystemPtr<CXmlSystem>()->CreateWriter();
    EXPECT_FALSE(writer->Open("nowhere/out.xml"));
    // The failed Open leaves nothing to write to, so the writer must refuse the element.
    EXPECT_FALSE(writer->WriteStartElement(branch));
    ASSERT_TRUE(writer->Open("out.xml"));
    // A whole element is refused while no root has been started.
    EXPECT_FALSE(writer->WriteElement(leaf));
    EXPECT_TRUE(writer->WriteStartElement(MakeElement("osf")));
    EXPECT_TRUE(writer->WriteElement(branch));
    // Writes the start tag alone: the second branch in the output has no leaf, although the
    // element holds one. Close then adds the end tags of branch and osf, innermost first.
    EXPECT_TRUE(writer->WriteStartElement(branch));
    EXPECT_TRUE(writer->Close());
    EXPECT_EQ(test::ReadFile("out.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
              "<osf>\n"
              "\t<branch>\n"
              "\t\t<leaf text=\"a&amp;b &quot;&lt;'&gt;&quot;\" x=\"1.500000\"/>\n"
              "\t</branch>\n"
              "\t<branch>\n"
              "\t</branch>\n"
              "</osf>\n");
}

TEST(XmlWriter, WritesValuesThatReadBackAsTheyWere) {
    // A parser turns a raw newline or tab in an attribute into a space, so such characters survive
    // only when written as character references.
    const std::string kValues[] = {"two\nlines", "a\ttab", "cr\r\nlf", " \"&<'>\" ", "plain"};
    const auto root = MakeElement("root");
    // The current size numbers the names, from v0 to v4.
    for (const std::string& value : kValues) root->AddAttrString("v" + std::to_string(root->Attrs().GetSize()), value);
    const auto writer = GetSystemPtr<CXmlSystem>()->CreateWriter();
    ASSERT_TRUE(writer->Open("values.xml") && writer->WriteStartElement(MakeElement("osf")) &&
                writer->WriteElement(root) && writer->Close());

    const auto read = LoadXmlTree("values.xml");
    ASSERT_TRUE(read);
    const auto attrs = read->FindChild("root")->GetAttrGroup();
    ASSERT_EQ(attrs->GetSize(), std::size(kValues));
    for (uint32_t index = 0; index < attrs->GetSize(); ++index)
        EXPECT_EQ(attrs->Get(index)->GetValue(), kValues[index]);
}

TEST(XmlWriter, ReportsAFullDisk) {
    const auto writer = GetSystemPtr<CXmlSystem>()->CreateWriter();
    const auto root = MakeElement("root");
    ASSERT_TRUE(writer->Open("/dev/full") && writer->WriteStartElement(root));
    // The device accepts being opened but fails each write for lack of space. So little output can
    // wait in a buffer, and the error then shows only on closing.
    EXPECT_FALSE(writer->Close());

    // With a name this long the buffer must be written out early, so WriteElement itself has to
    // report the failure.
    EXPECT_TRUE(root->AddChild(MakeElement(std::string(100'000, 'x'))));  // more than any buffer
    ASSERT_TRUE(writer->Open("/dev/full") && writer->WriteStartElement(root));
    EXPECT_FALSE(writer->WriteElement(root));
}

}  // namespace
}  // namespace ormo
