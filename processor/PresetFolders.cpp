/*
 * Sets up the preset folders. The base folder and the user folder are created when missing. A
 * missing factory folder is created and the whole embedded archive unpacked into place. An
 * existing factory folder only gets its Default preset back, and only when that file is gone.
 */
#include "processor/PresetFolders.h"

#include "BinaryData.h"
#include "processor/AppDataFolder.h"
#include "processor/SharedConstants.h"

namespace
{
const juce::String baseFolderName { "FERULON" };

// Entry names inside the archive always use "/", whatever the platform.
const juce::String archiveSeparator { "/" };

void createDirectoryIfMissing (const juce::File& folder)
{
    if (! folder.isDirectory())
        folder.createDirectory();
}

// The embedded archive, read in place.
struct FactoryArchive
{
    // The stream reads the embedded bytes in place without copying them.
    juce::MemoryInputStream stream { BinaryData::FactoryPresets_zip,
                                     static_cast<size_t> (BinaryData::FactoryPresets_zipSize), false };
    juce::ZipFile zip { stream };
};
} // namespace

void PresetFolders::initialise()
{
    const auto baseFolder = getUserAppDataFolder().getChildFile (baseFolderName);
    createDirectoryIfMissing (baseFolder);

    basePath = baseFolder.getFullPathName();

    userPath = basePath + pathSeparator + userFolderName;
    createDirectoryIfMissing (juce::File (userPath));

    factoryPath = basePath + pathSeparator + factoryFolderName;
    const juce::File factoryFolder (factoryPath);

    if (factoryFolder.isDirectory())
    {
        // Only "Default" is repaired; the user may delete the other factory presets.
        const juce::File defaultPreset (factoryPath + pathSeparator + defaultPresetName + presetExtension);
        if (! defaultPreset.existsAsFile())
            restoreDefaultPreset();
    }
    else
    {
        factoryFolder.createDirectory();
        unpackFactoryPresets();
    }
}

void PresetFolders::unpackFactoryPresets()
{
    FactoryArchive archive;
    // Entry names begin with the factory folder name, so the archive is unpacked into the base
    // folder; true means existing files are overwritten.
    archive.zip.uncompressTo (juce::File (basePath + pathSeparator), true);
}

void PresetFolders::restoreDefaultPreset()
{
    FactoryArchive archive;
    const auto entryName = factoryFolderName + archiveSeparator + defaultPresetName + presetExtension;
    const int index = archive.zip.getIndexOfFileName (entryName);

    // An archive without this entry restores nothing, and an existing file is not overwritten.
    if (index >= 0)
        archive.zip.uncompressEntry (index, juce::File (basePath + pathSeparator), false);
}
