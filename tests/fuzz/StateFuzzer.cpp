// libFuzzer target: any block handed to setStateInformation must leave the
// processor sound and saving a state that restores as it was taken in.
#include <cstdint>
#include <limits>

#include "FuzzedProcessor.h"

namespace
{
constexpr std::uint32_t binaryXmlMagic = 0x21324356;

FuzzedProcessor* fuzzed = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    useTemporaryHome();
    fuzzed = new FuzzedProcessor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t> (std::numeric_limits<int>::max()))
        return 0;

    // Odd first bytes hand the rest over as the XML text of a well-formed
    // block, so that the reader behind the header checks gets exercised too.
    if (size > 0 && (data[0] & 1) != 0)
    {
        juce::MemoryOutputStream block;
        block.writeInt (static_cast<int> (binaryXmlMagic));
        block.writeInt (static_cast<int> (size - 1));
        block.write (data + 1, size - 1);
        block.writeByte (0);
        fuzzed->processor.setStateInformation (block.getData(), static_cast<int> (block.getDataSize()));
    }
    else
    {
        fuzzed->processor.setStateInformation (data, static_cast<int> (size));
    }

    fuzzed->checkAll();
    return 0;
}
