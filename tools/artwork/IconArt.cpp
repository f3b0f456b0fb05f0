/*
 * Draws the application icon at any size and packs several sizes into Windows ICO and macOS ICNS
 * containers. drawIcon paints on the 512-unit design and scales it to the size asked for. makeIco
 * and makeIcns each draw one PNG per size through encodePng and wrap the PNGs in the header and
 * directory their format needs.
 */
#include "Artwork.h"

namespace Artwork
{
namespace
{
constexpr int designIconSize = 512;
constexpr int icnsHeaderSize = 8;

// JUCE's writeShort and writeInt store bytes little-endian, the order ICO uses.
void writeLittle16 (juce::MemoryOutputStream& out, int value) { out.writeShort ((short) value); }
void writeLittle32 (juce::MemoryOutputStream& out, int value) { out.writeInt (value); }

// An ICNS chunk: its type, its big-endian length (header included), its PNG.
void writeIcnsChunk (juce::MemoryOutputStream& out, const char* type, const juce::MemoryBlock& png)
{
    out.write (type, 4);
    // The length counts the 8-byte type-and-length header as well as the PNG.
    out.writeIntBigEndian ((int) png.getSize() + icnsHeaderSize);
    out.write (png.getData(), png.getSize());
}
} // namespace

juce::Image drawIcon (int size)
{
    juce::Image icon (juce::Image::ARGB, size, size, true);
    juce::Graphics g (icon);
    // E.g. size 16 gives a scale of 16 / 512 = 0.03125, which shrinks every design unit below.
    const float scale = (float) size / (float) designIconSize;
    g.addTransform (juce::AffineTransform::scale (scale));

    const auto tile = juce::Rectangle<float> (24.0f, 24.0f, 464.0f, 464.0f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle (tile.translated (0.0f, 8.0f), 96.0f);
    g.setGradientFill (juce::ColourGradient (Palette::panelTop.brighter (0.15f), tile.getTopLeft(),
                                             Palette::headerBottom, tile.getBottomRight(), false));
    g.fillRoundedRectangle (tile, 96.0f);
    g.setColour (Palette::red);
    // A red bar 96 units in from each side of the tile: x 120, width 272, at y 434.
    g.fillRect (tile.getX() + 96.0f, tile.getBottom() - 54.0f, tile.getWidth() - 192.0f, 10.0f);

    // The knob at three quarters, the product's gesture.
    const float knobScale = 3.1f;
    drawKnob (g, { 256.0f, 236.0f }, knobScale, 0.75f);
    return icon;
}

juce::MemoryBlock makeIco (const int* sizes, int count)
{
    juce::Array<juce::MemoryBlock> pngs;
    for (int i = 0; i < count; ++i)
        pngs.add (encodePng (drawIcon (sizes[i])));

    constexpr int headerSize = 6;
    constexpr int entrySize = 16;
    constexpr int bitsPerPixel = 32;
    // One byte holds at most 255, so a side of 256 is stored as 0, which the ICO directory reads
    // as 256.
    constexpr int largestByteSize = 256; // written as 0 in the directory

    juce::MemoryOutputStream out;
    writeLittle16 (out, 0); // reserved
    writeLittle16 (out, 1); // icon, not cursor
    writeLittle16 (out, count);

    // Image data follows the 6-byte header and one 16-byte entry per size. For the four sizes main
    // passes, the first PNG starts at 6 + 16 * 4 = 70, and each next one starts at the previous
    // offset plus that PNG's size.
    int offset = headerSize + entrySize * count;
    for (int i = 0; i < count; ++i)
    {
        const int side = sizes[i] >= largestByteSize ? 0 : sizes[i];
        out.writeByte ((char) side);
        out.writeByte ((char) side);
        out.writeByte (0); // no palette
        out.writeByte (0); // reserved
        writeLittle16 (out, 1); // colour planes
        writeLittle16 (out, bitsPerPixel);
        writeLittle32 (out, (int) pngs[i].getSize());
        writeLittle32 (out, offset);
        offset += (int) pngs[i].getSize();
    }
    for (const auto& png : pngs)
        out.write (png.getData(), png.getSize());
    return out.getMemoryBlock();
}

juce::MemoryBlock makeIcns()
{
    struct Chunk
    {
        const char* type;
        int size;
    };
    constexpr Chunk chunks[] = { { "icp4", 16 }, { "icp5", 32 }, { "ic07", 128 }, { "ic08", 256 }, { "ic09", 512 } };

    juce::MemoryOutputStream body;
    for (const auto& chunk : chunks)
        writeIcnsChunk (body, chunk.type, encodePng (drawIcon (chunk.size)));

    juce::MemoryOutputStream out;
    out.write ("icns", 4);
    // The file's length covers its own 8-byte header and every chunk, just as each chunk's length
    // does.
    out.writeIntBigEndian ((int) body.getDataSize() + icnsHeaderSize);
    out.write (body.getData(), body.getDataSize());
    return out.getMemoryBlock();
}
} // namespace Artwork
