#pragma once

#include <juce_core/juce_core.h>

// The effect's shared vocabulary. Parameter IDs are more than names: hosts
// address the parameters (and record their automation) by numbers derived from
// these texts, and stored states and presets use them as keys. Never change one.

#if JUCE_WINDOWS
inline const juce::String pathSeparator { "\\" };
#else
// A backslash is an ordinary character in a file name here; joining with it
// would make folders called "FERULON\User".
inline const juce::String pathSeparator { juce::File::getSeparatorString() };
#endif

inline const juce::String presetExtension { ".FerulonPreset" };
inline const juce::String defaultPresetName { "Default" };
inline const juce::String untitledPresetName { "Untitled" };
inline const juce::String userFolderName { "User" };
inline const juce::String factoryFolderName { "Factory" };

inline constexpr const char* stateType = "FerulonIdentifier";

inline const juce::String bpId { "bp" };
inline const juce::String bpName { "BYPASS" };
inline const juce::String m24Id { "m24" };
inline const juce::String m24Name { "-2" };
inline const juce::String m12Id { "m12" };
inline const juce::String m12Name { "-1" };
inline const juce::String dryId { "dry" };
inline const juce::String dryName { "DRY" };
inline const juce::String p12Id { "p12" };
inline const juce::String p12Name { "+1" };
inline const juce::String p24Id { "p24" };
inline const juce::String p24Name { "+2" };
inline const juce::String ramdomBtnId { "ramdomBtn" };
inline const juce::String ramdomBtnName { "RANDOMIZE" };
inline const juce::String lpfComboId { "lpfCombo" };
inline const juce::String lpfComboName { "LPF" };
inline const juce::StringArray lpfChoices { "OFF", "2560 HZ", "3400 HZ" };
inline const juce::String hpfComboId { "hpfCombo" };
inline const juce::String hpfComboName { "HPF" };
inline const juce::StringArray hpfChoices { "OFF", "100 HZ", "300 HZ" };
