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
    TConflictFinder::Check(image, [&source, read](TRecordSink& sink) {
        TTextLines lines(source);
        read(lines, sink);
    });
    return image;
}

void ReadRecords(TFileReader& file, TRecordSink& sink, RecordReader read) {
    file.Rewind();
    TTextLines lines(TTextSource::Open(file));
    read(lines, sink);
}

} // namespace zuv::filetype
