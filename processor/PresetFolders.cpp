#include "processor/PresetFolders.h"

void PresetFolders::initialise() {}
void PresetFolders::unpackFactoryPresets() {}
void PresetFolders::restoreDefaultPreset() {}
