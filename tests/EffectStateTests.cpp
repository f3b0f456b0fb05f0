/*
 * Tests how AfxProcessor saves its state as a binary XML block and restores it. Each test gets a
 * new processor inside FreshHomeTest. The helpers save and restore wrap getStateInformation and
 * setStateInformation, and plain and set work in each parameter's own units. Saved blocks are
 * checked byte by byte and for repeatability. Restores are checked for round trips, defaults for
 * missing attributes and parameters, root-tag matching and the randomise switch. They must also
 * leave everything as it was when a block is unreadable or nested too deep, and keep parameters
 * and audio output finite when values are not.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "processor/AfxProcessor.h"
#include "tests/PresetFoldersTestHome.h"
#include "tests/StateBlockText.h"

namespace
{
// A 4-byte little-endian magic number, then a 4-byte length; the text follows, and a zero byte
// ends the block.
constexpr int binaryHeaderBytes = 8;

const char* const parameterIds[] = { "bp", "dry", "hpfCombo", "lpfCombo", "m12", "m24", "p12", "p24", "ramdomBtn" };
const char* const levelIds[] = { "dry", "m24", "m12", "p12", "p24" };

// Overwrites the length field after the magic with a little-endian value, so a valid block can be
// given a length that contradicts its text.
void setLengthField (juce::MemoryBlock& block, int length)
{
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (length));
    block.copyFrom (&littleEndian, 4, sizeof (littleEndian));
}

// Skips the header and leaves out the final zero byte, so a block of 100 bytes gives 91 bytes of
// text.
juce::String textOf (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + binaryHeaderBytes,
                                   static_cast<int> (block.getSize()) - binaryHeaderBytes - 1);
}

class EffectStateTest : public FreshHomeTest
{
protected:
    void SetUp() override
    {
        FreshHomeTest::SetUp();
        processor = std::make_unique<AfxProcessor>();
    }

    void TearDown() override
    {
        processor.reset();
        FreshHomeTest::TearDown();
    }

    static juce::MemoryBlock save (AfxProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    static void restore (AfxProcessor& p, const juce::MemoryBlock& block)
    {
        p.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    static void restoreXml (AfxProcessor& p, const juce::String& xml) { restore (p, stateBlockOf (xml)); }

    // Converts the normalised value back into the parameter's own units, so checks can compare
    // with values such as 50 or 100.
    static float plain (AfxProcessor& p, const char* id)
    {
        auto* parameter = p.parameters.getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    static void set (AfxProcessor& p, const char* id, float plainValue)
    {
        auto* parameter = p.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // Fields and parameters far from their defaults, then saved, so that the
    // live tree holds the three extra children.
    void giveDistinctSetting (AfxProcessor& p)
    {
        set (p, "bp", 1.0f);
        set (p, "dry", 16.66f);
        set (p, "m24", 0.0f);
        set (p, "m12", 100.0f);
        set (p, "p12", 33.0f);
        set (p, "p24", 75.5f);
        set (p, "lpfCombo", 2.0f);
        set (p, "hpfCombo", 1.0f);
        p.setPresetName ("Let It Doom");
        p.setPresetSubdir ("Ilvar Senkett");
        // Cleared after the parameter changes above, so the saved flag is 0 and not the 1 that a
        // parameter change marks; a restored flag can then be told from the listener's.
        p.changed = 0;
        // Not square; the other-root test expects these two numbers back unchanged.
        p.sizeX = 400;
        p.sizeY = 380;
        p.monoIn = true;
    }

    std::unique_ptr<AfxProcessor> processor;
};

TEST_F (EffectStateTest, NewProcessorSavesTheFixedBlock)
{
    const auto block = save (*processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), binaryXmlMagic);
    // The length counts only the text: the block size less the 8 header bytes and the terminating
    // zero, hence size - 9.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // The defaults in id order, then the preset, editor and monoIn children with their default
    // fields.
    EXPECT_EQ (textOf (block),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <FerulonIdentifier>"
               "<PARAM id=\"bp\" value=\"0.0\"/><PARAM id=\"dry\" value=\"50.0\"/>"
               "<PARAM id=\"hpfCombo\" value=\"0.0\"/><PARAM id=\"lpfCombo\" value=\"0.0\"/>"
               "<PARAM id=\"m12\" value=\"50.0\"/><PARAM id=\"m24\" value=\"50.0\"/>"
               "<PARAM id=\"p12\" value=\"50.0\"/><PARAM id=\"p24\" value=\"50.0\"/>"
               "<PARAM id=\"ramdomBtn\" value=\"0.0\"/>"
               "<preset name=\"Default\" subdir=\"Factory\" changed=\"0\"/>"
               "<editor sizeX=\"512\" sizeY=\"512\"/><monoIn monoInState=\"0\"/>"
               "</FerulonIdentifier>");
}

TEST_F (EffectStateTest, SavingTwiceGivesTheSameBlockAndOneChildOfEachKind)
{
    giveDistinctSetting (*processor);
    const auto first = save (*processor);
    // A second save of unchanged state gives the same bytes, and the loop below shows that saving
    // replaces the three children instead of adding more.
    EXPECT_EQ (save (*processor), first);

    for (const auto* tag : { "preset", "editor", "monoIn" })
    {
        int count = 0;
        for (const auto& child : processor->parameters.state)
            count += child.hasType (tag) ? 1 : 0;
        EXPECT_EQ (count, 1) << tag;
    }
}

TEST_F (EffectStateTest, RoundTripRestoresEverythingAndResizesAnOpenEditorInPlace)
{
    giveDistinctSetting (*processor);
    // As a window stores it: square.
    processor->sizeY = 400;
    const auto block = save (*processor);
    // 16.66 has no exact float; the nearest float, printed in full, reads 16.65999984741211.
    EXPECT_TRUE (textOf (block).contains ("<PARAM id=\"dry\" value=\"16.65999984741211\"/>"));

    AfxProcessor target;
    std::unique_ptr<juce::AudioProcessorEditor> editor (target.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    // The restore must keep this position and change only the size, to 400 by 400 at 13, 17.
    editor->setTopLeftPosition (13, 17);

    restore (target, block);

    for (const auto* id : parameterIds)
        EXPECT_EQ (target.parameters.getParameter (id)->getValue(), processor->parameters.getParameter (id)->getValue()) << id;
    EXPECT_EQ (target.presetName, "Let It Doom");
    EXPECT_EQ (target.presetSubdir, "Ilvar Senkett");
    EXPECT_EQ (target.changed.load(), 0) << "the restored flag wins over the listener's";
    EXPECT_EQ (target.sizeX, 400);
    EXPECT_EQ (target.sizeY, 400);
    EXPECT_TRUE (target.monoIn.load());
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (13, 17, 400, 400));
    EXPECT_EQ (save (target), block);

    editor.reset();
}

// Beyond the window's limits, and square as the window always is: the
// largest square inside the stored size.
TEST_F (EffectStateTest, SizeIsAppliedAsStoredBeyondTheEditorsLimits)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (5, 6);

    // 700 by 800 is above the 512 maximum a drag allows; the restore squares it to 700 by 700,
    // stores that, and keeps the editor at 5, 6.
    restoreXml (*processor, "<FerulonIdentifier><editor sizeX=\"700\" sizeY=\"800\"/></FerulonIdentifier>");

    EXPECT_EQ (processor->sizeX, 700);
    EXPECT_EQ (processor->sizeY, 700);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (5, 6, 700, 700));
    editor.reset();
}

TEST_F (EffectStateTest, MissingAttributesTakeTheReadersDefaults)
{
    giveDistinctSetting (*processor);
    processor->changed = 1;

    restoreXml (*processor, "<FerulonIdentifier><preset/><editor/><monoIn/></FerulonIdentifier>");

    EXPECT_EQ (processor->presetName, "Default");
    EXPECT_EQ (processor->presetSubdir, "Factory");
    // With no changed attribute the flag reads 2, neither the 1 set before nor a saved 0.
    EXPECT_EQ (processor->changed.load(), 2);
    EXPECT_EQ (processor->sizeX, 512);
    EXPECT_EQ (processor->sizeY, 512);
    EXPECT_FALSE (processor->monoIn.load());
}

TEST_F (EffectStateTest, AttributesAreReadAsJuceReadsIntegersAndFlags)
{
    restoreXml (*processor, "<FerulonIdentifier><preset changed=\"yes\"/>"
                            "<editor sizeX=\"wide\" sizeY=\"321px\"/></FerulonIdentifier>");
    // Integer attributes take their leading digits: "yes" and "wide" have none and read as 0,
    // "321px" reads as 321; a width read as 0 is stored as 1.
    EXPECT_EQ (processor->changed.load(), 0);
    EXPECT_EQ (processor->sizeX, 1) << "text without an integer reads as 0, which no window can take";
    EXPECT_EQ (processor->sizeY, 321);

    const struct { const char* text; bool flag; } flags[] = {
        { "1", true }, { "7", true }, { "true", true }, { "TRUE", true }, { "yes", true },
        { "0", false }, { "false", false }, { "no", false }, { "", false },
    };
    for (const auto& row : flags)
    {
        // Starting from the opposite value makes each row show a change, so a restore that ignored
        // the attribute would fail.
        processor->monoIn = ! row.flag;
        restoreXml (*processor, juce::String ("<FerulonIdentifier><monoIn monoInState=\"") + row.text
                                    + "\"/></FerulonIdentifier>");
        EXPECT_EQ (processor->monoIn.load(), row.flag) << row.text;
    }

    restoreXml (*processor, "<FerulonIdentifier/>");
    EXPECT_FALSE (processor->monoIn.load()) << "no monoIn child leaves the flag as it was";
    processor->monoIn = true;
    restoreXml (*processor, "<FerulonIdentifier/>");
    EXPECT_TRUE (processor->monoIn.load());
}

TEST_F (EffectStateTest, MissingParametersGoToTheirDefaultsAndUnknownIdsStay)
{
    giveDistinctSetting (*processor);

    // m24 has a PARAM without a value, and dry, bp and lpfCombo have no PARAM at all; each goes
    // back to its default, while the unknown child stays in the tree.
    restoreXml (*processor, "<FerulonIdentifier><PARAM id=\"p12\" value=\"20.0\"/><PARAM id=\"m24\"/>"
                            "<PARAM id=\"nothing\" value=\"3.0\"/></FerulonIdentifier>");

    EXPECT_EQ (plain (*processor, "p12"), 20.0f);
    EXPECT_EQ (plain (*processor, "m24"), 50.0f);
    EXPECT_EQ (plain (*processor, "dry"), 50.0f);
    EXPECT_EQ (plain (*processor, "bp"), 0.0f);
    EXPECT_EQ (plain (*processor, "lpfCombo"), 0.0f);
    EXPECT_TRUE (processor->parameters.state.getChildWithProperty ("id", "nothing").isValid());
    EXPECT_TRUE (textOf (save (*processor)).contains ("<PARAM id=\"m24\" value=\"50.0\"/>"));
}

TEST_F (EffectStateTest, RootTagIsComparedIgnoringCaseAndSavedAsTheStateType)
{
    float dry = 10.0f;
    // Each casing restores a different dry level, 10, 20, 30 then 40, so a skipped restore would
    // leave the previous value.
    for (const auto* root : { "ferulonIDENTIFIER", "FERULONIDENTIFIER", "ferulonidentifier", "FerulonIdentifier" })
    {
        SCOPED_TRACE (root);
        restoreXml (*processor, juce::String ("<") + root + "><PARAM id=\"dry\" value=\"" + juce::String (dry)
                                    + "\"/></" + root + ">");
        EXPECT_EQ (plain (*processor, "dry"), dry);
        EXPECT_EQ (processor->parameters.state.getType().toString(), "FerulonIdentifier");
        EXPECT_TRUE (textOf (save (*processor)).startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <FerulonIdentifier>"));
        dry += 10.0f;
    }
}

TEST_F (EffectStateTest, AnotherRootChangesNoParameterButFieldsFollowTheCurrentTree)
{
    const auto otherEffect = "<OtherEffect><PARAM id=\"dry\" value=\"10.0\"/>"
                             "<preset name=\"Theirs\" changed=\"1\"/><editor sizeX=\"600\"/>"
                             "<monoIn monoInState=\"1\"/></OtherEffect>";

    // Never saved: the current tree has none of the three children.
    processor->sizeX = 300;
    processor->setPresetName ("Mine");
    // The tree has no preset, editor or monoIn child yet, so nothing is read from the other root's
    // children and the fields stay as set.
    restoreXml (*processor, otherEffect);
    EXPECT_EQ (plain (*processor, "dry"), 50.0f);
    EXPECT_EQ (processor->sizeX, 300);
    EXPECT_EQ (processor->presetName, "Mine");
    EXPECT_FALSE (processor->monoIn.load());

    // Saved once: the fields go back to what that save wrote.
    giveDistinctSetting (*processor);
    const auto saved = save (*processor);
    processor->sizeX = 300;
    processor->sizeY = 301;
    processor->setPresetName ("Mine");
    processor->setPresetSubdir ("User");
    processor->changed = 1;
    processor->monoIn = false;

    // Every field now differs from the save. Each goes back to the saved value, while dry stays at
    // 16.66, so the other effect's dry of 10 is never applied.
    restoreXml (*processor, otherEffect);

    EXPECT_EQ (plain (*processor, "dry"), 16.66f);
    EXPECT_EQ (processor->sizeX, 400);
    EXPECT_EQ (processor->sizeY, 380);
    EXPECT_EQ (processor->presetName, "Let It Doom");
    EXPECT_EQ (processor->presetSubdir, "Ilvar Senkett");
    EXPECT_EQ (processor->changed.load(), 0);
    EXPECT_TRUE (processor->monoIn.load());
    EXPECT_EQ (save (*processor), saved);
}

TEST_F (EffectStateTest, ChangedRandomiseSwitchRandomisesThenTheRestoredFlagApplies)
{
    // All five levels at 0 with the randomise switch on; the check below expects every level to
    // end away from 0.
    const juce::String levelsAtZero = "<PARAM id=\"dry\" value=\"0.0\"/><PARAM id=\"m12\" value=\"0.0\"/>"
                                      "<PARAM id=\"m24\" value=\"0.0\"/><PARAM id=\"p12\" value=\"0.0\"/>"
                                      "<PARAM id=\"p24\" value=\"0.0\"/><PARAM id=\"ramdomBtn\" value=\"1.0\"/>";

    restoreXml (*processor, "<FerulonIdentifier>" + levelsAtZero
                                + "<preset name=\"Default\" subdir=\"Factory\" changed=\"0\"/></FerulonIdentifier>");

    EXPECT_EQ (plain (*processor, "ramdomBtn"), 1.0f);
    for (const auto* id : levelIds)
        EXPECT_NE (plain (*processor, id), 0.0f) << id << " keeps the restored level instead of a random one";
    // changed ends at the preset child's 0, which is applied after the randomising.
    EXPECT_EQ (processor->changed.load(), 0);

    // Without a "preset" child the listener's mark stays.
    restoreXml (*processor, "<FerulonIdentifier>" + levelsAtZero.replace ("value=\"1.0\"", "value=\"0.0\"")
                                + "</FerulonIdentifier>");
    // replace matches only the switch, since every level is written as 0.0; the switch turns off,
    // and with no preset child changed stays at the 1 that the parameter changes marked.
    EXPECT_EQ (plain (*processor, "ramdomBtn"), 0.0f);
    EXPECT_EQ (processor->changed.load(), 1);
}

TEST_F (EffectStateTest, UnreadableBlocksChangeNothing)
{
    giveDistinctSetting (*processor);
    const auto before = save (*processor);

    AfxProcessor other;
    set (other, "dry", 3.0f);
    set (other, "lpfCombo", 1.0f);
    const auto valid = save (other);
    const auto validText = textOf (valid);

    std::vector<std::pair<juce::String, juce::MemoryBlock>> blocks;
    blocks.push_back ({ "empty", {} });
    blocks.push_back ({ "header only", juce::MemoryBlock (valid.getData(), binaryHeaderBytes) });

    auto wrongMagic = valid;
    // Flipping the lowest bit of the first byte changes the magic number and nothing else.
    wrongMagic[0] = static_cast<char> (wrongMagic[0] ^ 1);
    blocks.push_back ({ "wrong magic", wrongMagic });

    // Length fields that no text can have: zero, negative, and the lowest int.
    for (const int length : { 0, -1, std::numeric_limits<int>::min() })
    {
        auto badLength = valid;
        setLengthField (badLength, length);
        blocks.push_back ({ "length " + juce::String (length), badLength });
    }

    auto zeroPadded = valid;
    const auto keptText = static_cast<size_t> (validText.indexOf ("<PARAM id=\"m12\""));
    zeroPadded.fillWith (0);
    // The block keeps its size and length field, but after the header only the text up to the m12
    // parameter survives, and the rest is zero bytes.
    zeroPadded.copyFrom (valid.getData(), 0, binaryHeaderBytes + keptText);
    blocks.push_back ({ "zero padded", zeroPadded });

    // Ends on the lead byte of a UTF-8 sequence, which would read on beyond the block.
    auto unterminated = stateBlockOf ("<FerulonIdentifier/>_");
    // Dropping the last byte removes the terminating zero; the next line writes a lead byte over
    // the trailing placeholder character.
    unterminated.setSize (unterminated.getSize() - 1);
    unterminated[unterminated.getSize() - 1] = static_cast<char> (0xc3);
    blocks.push_back ({ "no terminating zero", unterminated });

    // Malformed UTF-8 makes the XML reader skip past the end of its text.
    auto malformed = valid;
    const auto* closingTagBytes = "</FerulonIdentifier>";
    const int closingTagStart = binaryHeaderBytes + validText.lastIndexOf (closingTagBytes);
    // Overwrites exactly as many bytes as the closing tag has, so the block size and length field
    // still agree.
    malformed.copyFrom ("</FerulonIde\xff\xff\xff\xffp24>", closingTagStart, std::strlen (closingTagBytes));
    blocks.push_back ({ "malformed UTF-8", malformed });

    // Markup that no state holds, on which JUCE's reader hangs or expands entities.
    blocks.push_back ({ "instruction before text",
                        stateBlockOf ("<FerulonIdentifier><PARAM id=\"dry\" value=\"1.0\"/><?pi?>text</FerulonIdentifier>") });
    blocks.push_back ({ "document type",
                        stateBlockOf ("<!DOCTYPE FerulonIdentifier [<!ENTITY v \"1.0\">]>"
                                 "<FerulonIdentifier><PARAM id=\"dry\" value=\"&v;\"/></FerulonIdentifier>") });

    blocks.push_back ({ "not XML", stateBlockOf ("this is not XML at all") });
    blocks.push_back ({ "declaration only", stateBlockOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ") });
    blocks.push_back ({ "unclosed root", stateBlockOf (validText.upToLastOccurrenceOf ("</", false, false)) });

    // Cut anywhere before the root's closing tag, with the length field still
    // promising the whole text.
    const int closingTag = validText.lastIndexOf ("</");
    // A cut every seventh byte, from one byte past the header up to the closing tag, each a
    // shortened copy whose length field still claims the full text.
    for (int cut = binaryHeaderBytes + 1; cut < binaryHeaderBytes + closingTag; cut += 7)
        blocks.push_back ({ "cut at " + juce::String (cut), juce::MemoryBlock (valid.getData(), static_cast<size_t> (cut)) });

    constexpr size_t hugeSize = 64 * 1024 * 1024;
    // 64 MiB of 'x' with a valid magic, a matching length and a terminating zero: a well-formed
    // block whose text is not XML.
    juce::MemoryBlock huge (hugeSize);
    huge.fillWith ('x');
    huge[hugeSize - 1] = 0;
    huge.copyFrom (valid.getData(), 0, binaryHeaderBytes);
    setLengthField (huge, static_cast<int> (hugeSize) - binaryHeaderBytes - 1);
    blocks.push_back ({ "huge", huge });

    auto overlong = valid;
    setLengthField (overlong, std::numeric_limits<int>::max());
    // The largest int as length, in a block of only half the valid size.
    blocks.push_back ({ "length beyond the block, cut", juce::MemoryBlock (overlong.getData(), overlong.getSize() / 2) });

    for (const auto& [name, block] : blocks)
    {
        SCOPED_TRACE (name.toStdString());
        // changed is set to 1 before each restore and must still be 1 after, showing no field was
        // read; it goes back to 0 before saving because the reference block was saved with 0.
        processor->changed = 1;
        restore (*processor, block);
        EXPECT_EQ (processor->changed.load(), 1);
        processor->changed = 0;
        EXPECT_EQ (save (*processor), before);
    }

    // Null data with size zero is refused too.
    processor->setStateInformation (nullptr, 0);
    EXPECT_EQ (save (*processor), before);
}

TEST_F (EffectStateTest, DeeplyNestedXmlIsRefusedButWideStatesPass)
{
    giveDistinctSetting (*processor);
    const auto before = save (*processor);

    // A million nested elements around the dry parameter; the restore must refuse them and leave
    // the saved state.
    constexpr int depth = 1000000;
    juce::MemoryOutputStream text;
    text << "<FerulonIdentifier>";
    for (int i = 0; i < depth; ++i)
        text << "<a>";
    text << "<PARAM id=\"dry\" value=\"1.0\"/></FerulonIdentifier>";

    restore (*processor, stateBlockOf (text.toString()));
    EXPECT_EQ (save (*processor), before);

    // The bound is far above what a state holds: plenty of unknown children pass.
    juce::String wide = "<FerulonIdentifier><PARAM id=\"dry\" value=\"1.0\"/>";
    // Two hundred unknown siblings at one depth are within the bound, so dry is applied.
    for (int i = 0; i < 200; ++i)
        wide << "<unknown index=\"" << i << "\"/>";
    restoreXml (*processor, wide + "</FerulonIdentifier>");
    EXPECT_EQ (plain (*processor, "dry"), 1.0f);
}

TEST_F (EffectStateTest, InfiniteValuesAreClampedToTheRangeAndNanTakesTheDefault)
{
    const struct { const char* id; const char* text; float expected; } cases[] = {
        { "dry", "inf", 100.0f },     { "dry", "1e999", 100.0f },   { "dry", "Infinity", 100.0f },
        { "dry", "-inf", 0.0f },      { "dry", "-1e999", 0.0f },    { "p24", "1e39", 100.0f },
        { "dry", "nan", 50.0f },      { "dry", "-nan", 50.0f },     { "m12", "NaN", 50.0f },
        { "lpfCombo", "inf", 2.0f },  { "hpfCombo", "1e999", 2.0f }, { "lpfCombo", "nan", 0.0f },
        { "bp", "inf", 1.0f },        { "bp", "-inf", 0.0f },       { "bp", "nan", 0.0f },
        { "ramdomBtn", "inf", 1.0f },
    };
    for (const auto& c : cases)
    {
        // Moves the parameter away first, to 1 when 0 is expected and to 0 otherwise, so the check
        // shows the restore set the value.
        set (*processor, c.id, c.expected == 0.0f ? 1.0f : 0.0f);
        restoreXml (*processor, juce::String ("<FerulonIdentifier><PARAM id=\"") + c.id + "\" value=\"" + c.text
                                    + "\"/></FerulonIdentifier>");
        EXPECT_EQ (plain (*processor, c.id), c.expected) << c.id << " = " << c.text;
    }
}

TEST_F (EffectStateTest, NonFiniteOrGarbageValuesLeaveEveryParameterAndTheOutputFinite)
{
    const char* const badValues[] = { "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e999", "-1e999",
                                       "1e39", "-1e39", "garbage", "", "0x7ff8000000000000" };

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int blocks = 8;
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int sample = 0;

    for (const auto* bad : badValues)
    {
        SCOPED_TRACE (bad);
        juce::String xml = "<FerulonIdentifier>";
        // Every parameter gets the same bad text.
        for (const auto* id : parameterIds)
            xml << "<PARAM id=\"" << id << "\" value=\"" << bad << "\"/>";
        // The parameter-state object binds a parameter to any child with its
        // id, not only to PARAM children.
        xml << "<preset id=\"p12\" value=\"" << bad << "\"/></FerulonIdentifier>";

        restoreXml (*processor, xml);

        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < blockSize; ++i, ++sample)
            {
                // A half-amplitude sine, inverted on the right channel; sample keeps counting
                // across blocks and bad values, so the wave runs on without a jump.
                const auto x = static_cast<float> (0.5 * std::sin (0.05 * sample));
                buffer.setSample (0, i, x);
                buffer.setSample (1, i, -x);
            }
            processor->processBlock (buffer, midi);

            // ASSERT stops the test at the first non-finite sample instead of reporting every one.
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << "block " << b << " sample " << i;
        }

        for (const auto* id : parameterIds)
        {
            const float value = processor->parameters.getParameter (id)->getValue();
            // Normalised values must be finite and within 0 to 1, and the raw values must be
            // finite too.
            EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << id << " = " << value;
            EXPECT_TRUE (std::isfinite (processor->parameters.getRawParameterValue (id)->load())) << id;
        }
    }
}
} // namespace
