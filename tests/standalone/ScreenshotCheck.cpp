// Finds the effect's window in a screenshot of the standalone program and
// checks that it is drawn at its full design size: the background at 1:1 in a
// 512 x 512 area, the switches from their pictures, the knobs over it.
//
// usage: ferulon_screenshot_check <folder with shot.ppm, FERULON_Back.ppm,
//                                  BPS_OFF.ppm, MONO_OFF.ppm>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// Tries every place in the screenshot where a 512 x 512 window could sit, top row first and left
// to right within a row. The first place where sampled pixels of three uncovered background areas
// match the background picture takes the whole decision, and later places are never tried. There,
// both switch pictures must match pixel for pixel, at least 60% of the square must match the
// background, and at most 5% of the square under the dry knob may. All pictures are binary P6 PPM
// files.
constexpr int designSize = 512;
// A pixel matches only when each of its three channels differs by at most 6, so a difference of 7
// in one channel rejects it.
constexpr int tolerance = 6;           // per channel, for the screen's colour depth
constexpr double backgroundShare = 0.6; // of the window's pixels left uncovered by children

struct Picture
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // Pixels lie row by row, three bytes each; at width 512, pixel (1, 2) starts at byte (2 * 512
    // + 1) * 3 = 3075.
    const unsigned char* at (int x, int y) const { return &rgb[(size_t) (y * width + x) * 3]; }
};

bool readPpm (const std::string& path, Picture& picture)
{
    std::ifstream in (path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    // Only P6 with a maximum of 255 is accepted, so each channel is exactly one byte.
    if (! (in >> magic >> picture.width >> picture.height >> maximum) || magic != "P6" || maximum != 255)
        return false;
    // Skips the single whitespace byte after the maximum; without it that byte would be read as
    // the first pixel's red.
    in.get();
    picture.rgb.resize ((size_t) picture.width * (size_t) picture.height * 3);
    return (bool) in.read (reinterpret_cast<char*> (picture.rgb.data()), (std::streamsize) picture.rgb.size());
}

bool near (const unsigned char* a, const unsigned char* b)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs ((int) a[c] - (int) b[c]) > tolerance)
            return false;
    return true;
}

struct Area
{
    int x, y, width, height;
};

// Parts of the background that no child covers: the title, the space between
// the upper knobs, the footer.
const Area uncovered[] = { { 16, 12, 120, 44 }, { 240, 110, 30, 100 }, { 150, 486, 210, 20 } };

bool backgroundAt (const Picture& shot, const Picture& background, int left, int top)
{
    // Every third pixel each way: the 120 x 44 title area costs 40 x 15 = 600 comparisons, and the
    // first mismatch ends the test, which keeps the scan over every place quick.
    for (const auto& area : uncovered)
        for (int y = area.y; y < area.y + area.height; y += 3)
            for (int x = area.x; x < area.x + area.width; x += 3)
                if (! near (shot.at (left + x, top + y), background.at (x, y)))
                    return false;
    return true;
}

bool pictureAt (const Picture& shot, const Picture& picture, int left, int top)
{
    // Unlike the background test, every pixel of the switch picture is compared.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (! near (shot.at (left + x, top + y), picture.at (x, y)))
                return false;
    return true;
}

double shareOfBackground (const Picture& shot, const Picture& background, int left, int top, Area area)
{
    int same = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            same += near (shot.at (left + x, top + y), background.at (x, y)) ? 1 : 0;
    // The 40 x 40 area under the dry knob has 1600 pixels, so 80 matching ones give 0.05, the most
    // allowed.
    return (double) same / (double) (area.width * area.height);
}

int fail (const std::string& message)
{
    std::cout << "FAILED: " << message << "\n";
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
        return fail ("usage: ferulon_screenshot_check <folder>");

    const std::string folder = argv[1];
    Picture shot, background, bypass, mono;
    if (! readPpm (folder + "/shot.ppm", shot) || ! readPpm (folder + "/FERULON_Back.ppm", background)
        || ! readPpm (folder + "/BPS_OFF.ppm", bypass) || ! readPpm (folder + "/MONO_OFF.ppm", mono))
        return fail ("could not read the pictures");
    if (background.width != designSize || background.height != designSize)
        return fail ("the background is not 512 x 512");

    for (int top = 0; top + designSize <= shot.height; ++top)
    {
        for (int left = 0; left + designSize <= shot.width; ++left)
        {
            if (! backgroundAt (shot, background, left, top))
                continue;

            std::cout << "window found at " << left << ", " << top << "\n";
            // The offsets are design pixels from the window's corner, so they only line up when
            // the window is drawn at 1:1.
            if (! pictureAt (shot, bypass, left + 32, top + 80))
                return fail ("the bypass switch is not drawn from its picture at (32, 80)");
            if (! pictureAt (shot, mono, left + 396, top + 80))
                return fail ("the mono-input switch is not drawn from its picture at (396, 80)");

            const double whole = shareOfBackground (shot, background, left, top, { 0, 0, designSize, designSize });
            const double dryKnob = shareOfBackground (shot, background, left, top, { 236, 384, 40, 40 });
            std::cout << "background share " << whole << ", under the dry knob " << dryKnob << "\n";
            if (whole < backgroundShare)
                return fail ("too little of the background shows");
            if (dryKnob > 0.05)
                return fail ("the dry knob is not drawn over the background");
            std::cout << "1 passed, 0 failed\n";
            return 0;
        }
    }
    // Reached only when no place passed the background test.
    return fail ("no 512 x 512 window with the background found in the screenshot");
}
