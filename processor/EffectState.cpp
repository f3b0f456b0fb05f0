#include "processor/AfxProcessor.h"

void AfxProcessor::getStateInformation (juce::MemoryBlock&) {}
void AfxProcessor::setStateInformation (const void*, int) {}
