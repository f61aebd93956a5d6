#pragma once
// What the record formats share around their readers: the text read once into an image, a file
// given two values for one address refused with the lines behind them named, and the mark DOS
// tools end a text with.
#include "filetype/load/TDataImage.h"
#include "filetype/load/TRecordSink.h"
#include "filetype/load/TTextLines.h"

namespace zuv::filetype {

// Checks every record of the lines and hands the data records to the sink; raises
// TFileTypeError naming the line at the first fault.
using RecordReader = void (*)(TTextLines& lines, TRecordSink& sink);

// Reads the source into an image, also refusing an address given two different values. The
// text is read a second time only to name the lines of such an address.
TDataImage ReadRecordImage(const TTextSource& source, RecordReader read);

// Reads the file from its start with `read`.
void ReadRecords(TFileReader& file, TRecordSink& sink, RecordReader read);

// Whether `line`, the line `lines` gave last, is the end-of-text mark that DOS tools write: a
// lone Ctrl-Z (1Ah) with nothing but blank lines after it. Such a mark is noted, and `lines`
// gives no more. Only a refusal of the line may follow false: lines after it may have been read.
bool SkipEndOfText(TTextLines& lines, std::string_view line, TRecordSink& sink);

} // namespace zuv::filetype
