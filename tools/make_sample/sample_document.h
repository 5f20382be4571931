// The sample document the demo opens at start (app/Nimbara.ztf): a short tour of the library,
// built in memory and written with the native-format writer.
#pragma once

#include <string>

#include "model/standalone_document.h"

namespace zt::sample {

// The viewer's default options in the text form with the text and paragraph styles: the file
// is kept in the repository, where a text file diffs and merges.
TZTFOptions SampleSaveOptions();
// Sets up doc (which must be empty) as the sample: style sheet, page, properties and content.
// Reseeds the process's random source (list ids), so that the result is always the same.
void BuildSampleDocument(TZTStandaloneDocument& doc);
// The bytes of the sample file.
std::string SampleDocumentBytes();
// Writes the sample file; False when it cannot be written.
bool WriteSampleDocument(const std::string& fileName);

}  // namespace zt::sample
