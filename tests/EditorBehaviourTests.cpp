/*
 * Tests of GenericEditor's behaviour, each opening a window on the fixture's processor and driving
 * it directly. Processor fields or parameters are set, timerCallback is called by hand instead of
 * waiting for the timer, and the controls are then checked. They cover the changed marker across
 * ticks and reopened windows, the preset box on a rise of the flag, parameter attachments, the
 * mono and randomise buttons, look-and-feels, background painting, button pictures, and hit
 * testing where the marker overlaps the save button.
 */
#include "EditorFixture.h"

#include <functional>

#include "BinaryData.h"
#include "processor/SharedConstants.h"

using EditorBehaviourTest = EditorFixture;

namespace
{
// Takes the value in the parameter's own units and converts it to the normalised 0..1 form before
// setting it, so attachments and host listeners are notified as for any real change.
void setParameter (AfxProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

TEST_F (EditorBehaviourTest, ChangedMarkerShowsTheFlagAtEveryTick)
{
    openEditor();
    // Before the first tick the label holds no text at all, not even the blank marker.
    EXPECT_EQ (editor->changedLabel.getText(), "");

    struct Tick
    {
        int changed;
        const char* marker;
    };
    // 2 is a restored state without a stored flag: changed, as far as anyone knows.
    const Tick ticks[] = { { 0, " " }, { 1, "*" }, { 1, "*" }, { 0, " " }, { 1, "*" }, { 0, " " },
                           { 2, "*" }, { 1, "*" }, { 0, " " }, { 2, "*" }, { 0, " " } };
    // Repeats and returns to 0 in the table check that the label follows the flag on every tick
    // rather than keeping an earlier state; 1 and 2 both show "*", 0 shows a blank.
    for (const auto& tick : ticks)
    {
        processor.changed = tick.changed;
        // Called directly, so the test needs neither a running timer nor a message loop.
        editor->timerCallback();
        EXPECT_EQ (editor->changedLabel.getText(), tick.marker) << "changed " << tick.changed;
    }
}

// A window shows the flag as it is when it opens, whatever an earlier window
// saw of it.
TEST_F (EditorBehaviourTest, EveryWindowShowsTheFlagFromItsFirstTick)
{
    // A preset written by the last case lands here and is deleted once all cases have run.
    const auto presetFile = juce::File (processor.manager.presetFolders.userPath).getChildFile ("Marked.FerulonPreset");
    const auto changeALevel = [this] {
        // Flips p12 between 25 and 75, so each call is a real change whatever value an earlier
        // case left.
        const bool atHigh = processor.parameters.getRawParameterValue (p12Id)->load() == 75.0f;
        setParameter (processor, p12Id, atHigh ? 25.0f : 75.0f);
    };
    const auto changeSeenByAWindow = [&] {
        openEditor();
        // Turns any save failure reported by the window into a test failure.
        editor->reportSaveFailure = [] (const juce::String& message) { ADD_FAILURE() << message; };
        changeALevel();
        editor->timerCallback();
        EXPECT_EQ (editor->changedLabel.getText(), "*");
    };
    // Loads a state naming the Factory Default preset with the given changed attribute; an empty
    // argument leaves the attribute out.
    const auto restoreChanged = [this] (const char* changedAttribute) {
        const auto xml = juce::parseXML ("<FerulonIdentifier><preset name=\"Default\" subdir=\"Factory\" "
                                         + juce::String (changedAttribute) + "/></FerulonIdentifier>");
        juce::MemoryBlock block;
        // setStateInformation expects XML in the binary form that copyXmlToBinary produces.
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    };

    const struct
    {
        const char* what;
        std::function<void()> beforeReopening;
        const char* marker;
    } cases[] = {
        { "a change that an earlier window showed", changeSeenByAWindow, "*" },
        { "a change made while no window was open", changeALevel, "*" },
        { "a restored flag of 1", [&] { restoreChanged ("changed=\"1\""); }, "*" },
        { "a restored state without the flag", [&] { restoreChanged (""); }, "*" },
        { "a restored flag of 0", [&] { restoreChanged ("changed=\"0\""); }, " " },
        { "a change saved as a preset in an earlier window", [&] {
              changeSeenByAWindow();
              // Saving the shown change as a preset is expected to clear the flag, so the same
              // window's next tick shows a blank.
              editor->writePresetToFile (presetFile);
              editor->timerCallback();
              EXPECT_EQ (editor->changedLabel.getText(), " ");
          }, " " },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from a cleared flag, so the marker after reopening comes from that
        // case's own action alone.
        processor.changed = 0;
        c.beforeReopening();
        // The window is closed before reopening, so the new window cannot rely on what the earlier
        // one showed.
        editor.reset();

        openEditor();
        // A single tick: the marker has to be right from the new window's first tick.
        editor->timerCallback();
        EXPECT_EQ (editor->changedLabel.getText(), c.marker);
        editor.reset();
    }
    presetFile.deleteFile();
}

TEST_F (EditorBehaviourTest, ARiseKeepsThePresetNameButDropsItsSelection)
{
    openEditor();
    auto& box = editor->presetComboBox;
    // The box is refilled by hand, so the items do not depend on presets on disk; ids 1 and 2 are
    // actions, 100 a preset.
    box.clear (juce::dontSendNotification);
    box.addItem ("Save As...", 1);
    box.addItem ("Rescan Presets", 2);
    box.addItem ("Fat Organ", 100);
    box.setSelectedId (100, juce::dontSendNotification);

    processor.changed = 1;
    editor->timerCallback();
    // The selection is dropped but the preset name stays visible as the text shown when nothing is
    // selected.
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getTextWhenNothingSelected(), "Fat Organ");

    // The first item (Save As) is an action, not a preset: left alone.
    processor.changed = 0;
    // The flag goes back to 0 and ticks first, so setting it to 1 again is a new rise.
    editor->timerCallback();
    box.setSelectedId (1, juce::dontSendNotification);
    processor.changed = 1;
    editor->timerCallback();
    EXPECT_EQ (box.getSelectedId(), 1);
}

TEST_F (EditorBehaviourTest, ControlsAreBoundToTheirParameters)
{
    // Parameters are set before the window opens, so the checks below show that the attachments
    // read the values already held.
    setParameter (processor, lpfComboId, 2.0f);
    setParameter (processor, hpfComboId, 1.0f);
    setParameter (processor, p12Id, 75.0f);
    setParameter (processor, bpId, 1.0f);
    openEditor();

    EXPECT_EQ (editor->lpfComboBox.getText(), "3400 HZ");
    EXPECT_EQ (editor->hpfComboBox.getText(), "100 HZ");
    EXPECT_EQ (editor->lpfComboBox.getTextWhenNothingSelected(), "select LPF");
    EXPECT_EQ (editor->hpfComboBox.getTextWhenNothingSelected(), "select HPF");
    EXPECT_EQ (editor->lpfComboBox.getNumItems(), 3);
    EXPECT_DOUBLE_EQ (editor->p12Slider.getValue(), 75.0);
    EXPECT_DOUBLE_EQ (editor->p12Slider.getMaximum(), 100.0);
    EXPECT_TRUE (editor->bypassButton.getToggleState());

    // The attachments carry every change: the bound controls have no
    // callbacks of their own.
    EXPECT_FALSE (editor->lpfComboBox.onChange);
    EXPECT_FALSE (editor->hpfComboBox.onChange);
    EXPECT_FALSE (editor->bypassButton.onClick);

    // A value box accepts typed values.
    EXPECT_TRUE (editor->m24Slider.isTextBoxEditable());
    EXPECT_EQ (editor->m24Slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (editor->m24Slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);

    // Item id 3 goes through the attachment to the parameter, which then reads back as "300 HZ".
    editor->hpfComboBox.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (processor.parameters.getParameter (hpfComboId)->getCurrentValueAsText(), "300 HZ");
    editor->drySlider.setValue (20.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (dryId)->load(), 20.0f);
}

TEST_F (EditorBehaviourTest, OpeningSendsNoClickAndTheMonoSwitchWritesTheProcessor)
{
    processor.monoIn = true;
    // Syncing the toggle to monoIn on opening must not run onClick; a flag still at 0 shows that
    // nothing was written.
    openEditor();
    EXPECT_TRUE (editor->monoButton.getToggleState());
    EXPECT_TRUE (processor.monoIn.load());
    EXPECT_EQ (processor.changed.load(), 0);

    // The toggle is flipped without notification and onClick is called by hand, as a click would,
    // so only what onClick writes reaches the processor.
    editor->monoButton.setToggleState (false, juce::dontSendNotification);
    editor->monoButton.onClick();
    EXPECT_FALSE (processor.monoIn.load());
}

TEST_F (EditorBehaviourTest, TheRandomiseButtonGivesTheLevelsNewValues)
{
    openEditor();
    editor->randomButton.onClick();

    // A fresh processor is expected to hold each level at 50; asking only that one moved allows a
    // random value to land back on 50.
    int moved = 0;
    for (const auto* id : { &m24Id, &m12Id, &dryId, &p12Id, &p24Id })
        if (processor.parameters.getRawParameterValue (*id)->load() != 50.0f)
            ++moved;
    EXPECT_GT (moved, 0);
    // Randomising counts as a change and raises the flag.
    EXPECT_EQ (processor.changed.load(), 1);
    EXPECT_DOUBLE_EQ (editor->drySlider.getValue(), processor.parameters.getRawParameterValue (dryId)->load());
}

TEST_F (EditorBehaviourTest, ColoursAndFontsSetByTheWindow)
{
    openEditor();
    EXPECT_EQ (editor->presetComboBox.findColour (juce::ComboBox::outlineColourId), juce::Colour (0xffdbe0e2));
    EXPECT_EQ (editor->presetComboBox.findColour (juce::ComboBox::textColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (editor->presetComboBox.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (editor->lpfComboBox.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (editor->versionLabel.findColour (juce::Label::textColourId), juce::Colour (0xff526068));
    EXPECT_EQ (editor->changedLabel.findColour (juce::Label::textColourId), juce::Colour (0xffff9933));
    EXPECT_EQ (editor->changedLabel.getFont().getHeight(), 16.0f);
    EXPECT_TRUE (editor->changedLabel.getFont().isBold());
    EXPECT_TRUE (editor->versionLabel.getText().startsWith ("v"));

    // Pointers are compared, so each control must use the look-and-feel object that the editor
    // itself owns.
    EXPECT_EQ (&editor->getLookAndFeel(), &editor->afxLookAndFeel);
    EXPECT_EQ (&editor->bypassButton.getLookAndFeel(), &editor->afxLookAndFeel);
    EXPECT_EQ (&editor->monoButton.getLookAndFeel(), &editor->monoLookAndFeel);
    EXPECT_EQ (&editor->p24Slider.getLookAndFeel(), &editor->sliderLookAndFeel);
    EXPECT_EQ (&editor->hpfComboBox.getLookAndFeel(), &editor->filterComboLookAndFeel);
    EXPECT_EQ (&editor->presetComboBox.getLookAndFeel(), &editor->presetLookAndFeel);
}

TEST_F (EditorBehaviourTest, TheBackgroundIsDrawnAtTheWindowsSize)
{
    const auto background = juce::ImageCache::getFromMemory (BinaryData::FERULON_Back_png,
                                                             BinaryData::FERULON_Back_pngSize);
    // The background is 512 pixels square; the widths below draw it at full size and scaled down.
    ASSERT_EQ (background.getBounds(), juce::Rectangle<int> (0, 0, 512, 512));

    for (const int width : { 512, 341 })
    {
        SCOPED_TRACE (width);
        // The fixture opens the window at the size the processor holds, so it is set before
        // opening.
        processor.sizeX = processor.sizeY = width;
        openEditor();
        // The Graphics lives in its own scope, so drawing is finished before any pixel is read.
        juce::Image drawn (juce::Image::RGB, width, width, true);
        {
            juce::Graphics g (drawn);
            editor->paint (g);
        }
        // Exact pixel equality means paint has to rescale the background to the window just as
        // this high-quality rescale does; at 341 the samples are (5, 5), (170, 338) and (339,
        // 170).
        const auto expected = background.rescaled (width, width, juce::Graphics::highResamplingQuality);
        for (const auto point : { juce::Point<int> (5, 5), juce::Point<int> (width / 2, width - 3),
                                  juce::Point<int> (width - 2, width / 2) })
            EXPECT_EQ (drawn.getPixelAt (point.x, point.y), expected.getPixelAt (point.x, point.y));
        editor.reset();
    }
}

TEST_F (EditorBehaviourTest, PictureButtonsShowTheirPressedPictureOnlyWhereTheyShould)
{
    openEditor();
    const auto picture = [] (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); };
    const auto logoOff = picture (BinaryData::Logo_OFF_png, BinaryData::Logo_OFF_pngSize);
    const auto logoOn = picture (BinaryData::Logo_ON_png, BinaryData::Logo_ON_pngSize);
    const auto diceOff = picture (BinaryData::RND_OFF_png, BinaryData::RND_OFF_pngSize);
    const auto diceOn = picture (BinaryData::RND_ON_png, BinaryData::RND_ON_pngSize);
    const auto saveOff = picture (BinaryData::Save_OFF_png, BinaryData::Save_OFF_pngSize);
    const auto saveOn = picture (BinaryData::Save_ON_png, BinaryData::Save_ON_pngSize);

    // The logo shows its on picture on hover and press; the dice and save buttons change only when
    // pressed.
    const struct { const char* name; juce::ImageButton& button; juce::Image normal, over, down; } cases[] = {
        { "logo", editor->logoButton, logoOff, logoOn, logoOn },
        { "dice", editor->randomButton, diceOff, diceOff, diceOn },
        { "save", editor->saveButton, saveOff, saveOff, saveOn },
    };
    for (const auto& c : cases)
    {
        // Two invalid images would compare equal, so the pictures must have loaded for the
        // comparisons to mean anything.
        ASSERT_TRUE (c.normal.isValid() && c.down.isValid()) << c.name;
        EXPECT_TRUE (c.button.getNormalImage() == c.normal) << c.name;
        EXPECT_TRUE (c.button.getOverImage() == c.over) << c.name;
        EXPECT_TRUE (c.button.getDownImage() == c.down) << c.name;
    }
}

// The changed marker lies over the save button's top-left corner; a click
// there must reach the button.
TEST_F (EditorBehaviourTest, ClicksOnTheSaveButtonsCornerPassThroughTheChangedMarker)
{
    for (const int width : { 512, 384, 341 })
    {
        SCOPED_TRACE (width);
        processor.sizeX = processor.sizeY = width;
        openEditor();
        // A hidden component is not hit-tested, so the window is made visible.
        editor->setVisible (true);
        // With the flag raised, the marker shows "*" over the button's corner.
        processor.changed = 1;
        editor->timerCallback();

        const auto overlap = editor->changedLabel.getBounds().getIntersection (editor->saveButton.getBounds());
        // Without an overlap the pixel loop would check nothing.
        ASSERT_FALSE (overlap.isEmpty());
        // Every pixel of the overlap must hit the save button, so the marker must let clicks
        // through there.
        for (int y = overlap.getY(); y < overlap.getBottom(); ++y)
            for (int x = overlap.getX(); x < overlap.getRight(); ++x)
                ASSERT_EQ (editor->getComponentAt (x, y), &editor->saveButton) << x << ", " << y;
        editor.reset();
    }
}
