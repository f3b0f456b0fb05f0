#pragma once

// Whether strict UTF-8 text holds only markup that JUCE's XML reader gets
// through safely, with at most a few hundred elements.
//
// The reader, and the trees built from its result, recurse once per nesting
// level; it loops forever on a processing instruction followed by text; and a
// document type brings entities that expand without bound. So the text may
// hold elements with quoted attributes, character and entity references,
// comments and CDATA sections, behind at most one leading declaration, and
// nothing else that starts with "<!" or "<?".
//
// Comments and CDATA sections hide their content from the reader, so this scan
// must agree with it on where each one starts and ends. It follows the
// reader's steps through tags, quoted values and references, and refuses
// whatever the reader would read some other way than plain XML (a bare "&",
// an unquoted value, a name cut short by an unexpected character).
bool hasOnlyStateMarkup (const char* text, const char* end);
