/*
 * Builds every picture with the Artwork drawing functions and saves it under the folder named on
 * the command line. The exit code is 0 on success, 2 on wrong usage and 1 when a file can't be
 * written. The background is drawn once and shared by every picture that cuts its base from it.
 * writePng encodes an image and hands the bytes to writeFile, which creates the folder and stores
 * them.
 */
#include <iostream>

#include "Artwork.h"

// Writes the window's twelve pictures into <resources>/images and the three
// application icon forms into <resources>/icons.
namespace
{
bool writeFile (const juce::File& file, const juce::MemoryBlock& data)
{
    // The folder is made first so an empty resources tree works. Its own result is not checked; a
    // failure there shows up as replaceWithData returning false.
    file.getParentDirectory().createDirectory();
    return file.replaceWithData (data.getData(), data.getSize());
}

bool writePng (const juce::File& folder, const juce::String& name, const juce::Image& image)
{
    return writeFile (folder.getChildFile (name), Artwork::encodePng (image));
}
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ferulon_artwork <resources folder>\n";
        return 2;
    }

    // A relative argument is resolved against the working directory.
    const juce::File resources = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const juce::File images = resources.getChildFile ("images");
    const juce::File icons = resources.getChildFile ("icons");
    using namespace Artwork;

    const juce::Image background = drawBackground();
    constexpr int icoSizes[] = { 256, 48, 32, 16 };
    constexpr int iconSize = 512;

    // The && chain writes in order and stops at the first false, so after a failure the later
    // files are left as they were.
    const bool written =
        writePng (images, "FERULON_Back.png", background)
        && writePng (images, "QV_Knob_Rwht_120.png", drawKnobStrip())
        && writePng (images, "BPS_OFF.png", drawSwitch (background, Layout::bypassSwitch, "BYPASS", false))
        && writePng (images, "BPS_ON.png", drawSwitch (background, Layout::bypassSwitch, "BYPASS", true))
        && writePng (images, "MONO_OFF.png", drawSwitch (background, Layout::monoSwitch, "MONO IN", false))
        && writePng (images, "MONO_ON.png", drawSwitch (background, Layout::monoSwitch, "MONO IN", true))
        && writePng (images, "RND_OFF.png", drawDice (false))
        && writePng (images, "RND_ON.png", drawDice (true))
        && writePng (images, "Save_OFF.png", drawDisk (background, false))
        && writePng (images, "Save_ON.png", drawDisk (background, true))
        && writePng (images, "Logo_OFF.png", drawLogo (background, false))
        && writePng (images, "Logo_ON.png", drawLogo (background, true))
        && writePng (icons, "FERULON_512.png", drawIcon (iconSize))
        && writeFile (icons.getChildFile ("FERULON.ico"), makeIco (icoSizes, (int) std::size (icoSizes)))
        && writeFile (icons.getChildFile ("FERULON.icns"), makeIcns());

    if (! written)
    {
        std::cerr << "could not write the artwork into " << resources.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
