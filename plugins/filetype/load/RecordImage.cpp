/*
 * Reads text records either into a held TDataImage, whose addresses are then checked for conflicts
 * by reading the same text again, or straight from a file into a sink after rewinding.
 * SkipEndOfText drops a lone Ctrl-Z line when only blank lines follow it, and leaves a note.
 */
#include "filetype/load/RecordImage.h"

#include "filetype/load/TConflictFinder.h"

namespace zuv::filetype {

TDataImage ReadRecordImage(const TTextSource& source, RecordReader read) {
    TDataImage image;
    {
        TTextLines lines(source);
        // Two characters per byte at least: an upper bound that spares every reallocation.
        image.Reserve(lines.Size() / 2);
        read(lines, image);
    }
    // Each check pass opens fresh lines over the same source, so the records can be read again
    // from the start.
    TConflictFinder::Check(image, [&source, read](TRecordSink& sink) {
        TTextLines lines(source);
        read(lines, sink);
    });
    return image;
}

void ReadRecords(TFileReader& file, TRecordSink& sink, RecordReader read) {
    // Rewinding is needed because the file may already have been read.
    file.Rewind();
    TTextLines lines(TTextSource::Open(file));
    read(lines, sink);
}

bool SkipEndOfText(TTextLines& lines, std::string_view line, TRecordSink& sink) {
    if (line != "\x1A" || !lines.OnlyBlankLinesFollow())
        return false;
    sink.Note(lines.Number(), "skipped as the end-of-text mark (Ctrl-Z)");
    return true;
}

} // namespace zuv::filetype
