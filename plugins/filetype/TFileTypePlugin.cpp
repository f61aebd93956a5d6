/*
 * Load and Save both go through Attempt, which clears the last error, checks the file name and
 * buffer callbacks, and runs the step under Guarded with a reason keeper that fills error_ for
 * ErrorText. A load either holds a small text file's data in memory (LoadHeld) or reads the file
 * twice (LoadStreamed, then Land). Either way it surveys where the data lands and calls
 * RequireLanding before any byte reaches the buffer. A save reads the buffer through getByte_ and
 * hands the format's output in blocks to platform::TFileSave, committing only at the end. The
 * callbacks that AcceptFramework copies are the state all of these share.
 */
#include "filetype/TFileTypePlugin.h"

#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "filetype/TFileTypeError.h"
#include "filetype/TPropertyValues.h"
#include "filetype/TTransferRange.h"
#include "filetype/load/TConflictFinder.h"
#include "filetype/load/TDataImage.h"
#include "filetype/load/TLandingSink.h"
#include "filetype/load/TUndoJournal.h"
#include "filetype/save/TBlockOutput.h"
#include "filetype/save/TBufferSource.h"
#include "platform/TFileSave.h"
#include "zuv/Guard.h"
#include "zuv/LogLevels.h"

namespace zuv::filetype {

namespace {

// The whole file address space, 0 to FFFFFFFFh, so that naming a conflict reads every record and
// not only the wanted ones.
constexpr TFileWindow Everything{0, MaxFileAddress};

// The reader's notes, then what of the file the load left out.
std::vector<std::string> LoadNotes(std::vector<std::string> notes, const TLoadSurvey& survey) {
    // The note about data outside the window is added only when OutsideNote gives some text.
    if (std::string outside = survey.OutsideNote(); !outside.empty())
        notes.push_back(std::move(outside));
    return notes;
}

// The file's name as messages give it; the whole path when it ends in a slash and so names none.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    // "dir/a.hex" gives "a.hex", "c:\\x\\b.hex" gives "b.hex", and "dir/" stays "dir/".
    return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

} // namespace

void TFileTypePlugin::AcceptFramework(const FrameworkStruct* framework) {
    // None, or another version, counts as a structure of empty slots.
    const FrameworkStruct none{};
    // A structure of another version is replaced by `none`, so every lookup below reads an empty
    // slot.
    const FrameworkStruct& fs =
        framework && framework->version == FrameworkVersion ? *framework : none;
    using enum FrameworkCallback;
    log_ = FrameworkCallbackOf<LogMessageFn>(fs, FrameworkVersion, LogMessage);
    putByte_ = FrameworkCallbackOf<PutBufferByteFn>(fs, FrameworkVersion, PutBufferByte);
    getByte_ = FrameworkCallbackOf<GetBufferByteFn>(fs, FrameworkVersion, GetBufferByte);
    getSetting_ =
        FrameworkCallbackOf<GetGlobalGroupStringFn>(fs, FrameworkVersion, GetGlobalGroupString);
}

template <class Step> bool TFileTypePlugin::Attempt(const char* fileName, Step step) {
    error_.clear();
    // A null name becomes empty and is refused inside the guard, so its reason is kept like any
    // other failure.
    const std::string path = fileName ? fileName : "";
    const auto keepReason = [&](const std::string& reason) {
        // Without a path there is no name to prefix, so "no file name given" is stored bare.
        error_ = path.empty() ? reason : BaseName(path) + ": " + reason;
    };
    return Guarded(keepReason, false, [&] {
        if (path.empty())
            throw TFileTypeError("no file name given");
        // Both byte callbacks are required for both directions, even though a save only reads
        // bytes.
        if (!putByte_ || !getByte_)
            throw TFileTypeError("the program gave no buffer access to this file type");
        step(path);
        return true;
    });
}

bool TFileTypePlugin::Load(const char* fileName, int32_t fileStart, int32_t fileEnd,
                           int32_t bufferStart, int32_t bufferEnd) {
    return Attempt(fileName, [&](const std::string& path) {
        LoadFile(path, fileStart, fileEnd, bufferStart, bufferEnd);
    });
}

bool TFileTypePlugin::Save(const char* fileName, int32_t fileStart, int32_t fileEnd,
                           int32_t bufferStart, int32_t bufferEnd) {
    return Attempt(fileName, [&](const std::string& path) {
        SaveFile(path, fileStart, fileEnd, bufferStart, bufferEnd);
    });
}

void TFileTypePlugin::LoadFile(const std::string& path, int32_t fileStart, int32_t fileEnd,
                               int32_t bufferStart, int32_t bufferEnd) const {
    const TTransferRange range(fileStart, fileEnd, bufferStart, bufferEnd);
    // Opened before the path is chosen, because the choice needs the file's size; failing to open
    // raises before anything else happens.
    TFileReader file(path);
    std::vector<std::string> notes;
    try {
        // The held path is taken only when the format reports no known data window and the file
        // fits the limit. With the default limit, a 10 MB text file is held and a 100 MB one is
        // streamed.
        const bool held = !format_.KnownData(file) && file.Size() <= heldTextLimit_;
        notes = held ? LoadHeld(file, range) : LoadStreamed(file, range);
    } catch (const std::bad_alloc&) {
        throw TFileTypeError("not enough memory to load a file of " + std::to_string(file.Size()) +
                             " bytes");
    }
    // Notes are logged as warnings only after the whole load succeeded; without a log callback
    // they are dropped.
    for (const std::string& note : notes) {
        if (log_)
            log_((BaseName(path) + ": " + note).c_str(), LogWarning);
    }
}

void TFileTypePlugin::ReadChecked(TFileReader& file, TRecordSink& sink,
                                  const TFileWindow& wanted) const {
    // Any failure in the format's reading is checked against a change of the file first; if
    // RequireUnchanged raises, its error replaces the format's one, and otherwise the original is
    // rethrown.
    try {
        format_.Read(file, sink, wanted);
    } catch (...) {
        // A fault that a change of the file made is reported as that change.
        file.RequireUnchanged();
        throw;
    }
    // Even a read that succeeded is refused when the file changed while it was being read.
    file.RequireUnchanged();
}

void TFileTypePlugin::NameConflict(TFileReader& file, uint32_t address) const {
    // Reads the whole file again over Everything, so the finder sees both records that give the
    // address, wherever they lie.
    TConflictFinder::Name(address,
                          [&](TRecordSink& sink) { format_.Read(file, sink, Everything); });
}

std::vector<std::string> TFileTypePlugin::LoadHeld(TFileReader& file,
                                                   const TTransferRange& range) const {
    TDataImage image;
    // Two characters per byte at least: an upper bound that spares every reallocation.
    image.Reserve(file.Size() / 2);
    ReadChecked(file, image, range.Wanted());
    // The conflict check comes before the landing, so a file that gives one address two values
    // never touches the buffer.
    if (const std::optional<uint32_t> conflict = image.FindConflict())
        NameConflict(file, *conflict);
    TLoadSurvey survey(range.Wanted());
    // The survey replays the image's segments to find the extent and the placed window, without
    // reading the file again.
    for (const TSegment& segment : image.Segments())
        survey.Data(0, segment.address, image.Bytes(segment), segment.length);
    // Refusing here, before the landing sink exists, leaves the buffer unchanged.
    range.RequireLanding(survey.Extent(), survey.Placed());
    // From memory nothing can fail half-way: no journal.
    TLandingSink landing(range, survey.Placed(), putByte_, getByte_, nullptr, false);
    for (const TSegment& segment : image.Segments())
        landing.Data(0, segment.address, image.Bytes(segment), segment.length);
    return LoadNotes(image.Notes(), survey);
}

std::vector<std::string> TFileTypePlugin::LoadStreamed(TFileReader& file,
                                                       const TTransferRange& range) const {
    TLoadSurvey survey(range.Wanted());
    // When the format can tell where its data lies without reading records, the survey is built
    // from that window and the first reading is skipped.
    if (const std::optional<TFileWindow> known = format_.KnownData(file)) {
        survey = TLoadSurvey::Known(*known, range.Wanted());
    } else {
        file.KeepFingerprints();
        ReadChecked(file, survey, range.Wanted());
    }
    range.RequireLanding(survey.Extent(), survey.Placed());
    Land(file, range, survey);
    // The notes come from the survey, because Land's second reading adds none.
    return LoadNotes(survey.Notes(), survey);
}

bool TFileTypePlugin::HostKeepsBuffer() const {
    if (!getSetting_)
        return false;
    const char* answer =
        getSetting_(ZUV_HOST_KEEPS_GROUP, ZUV_HOST_KEEPS_SECTION, ZUV_HOST_KEEPS_KEY);
    // Compared with its end: no more than five bytes of the program's text are read.
    return answer && std::strncmp(answer, "TRUE", 5) == 0;
}

void TFileTypePlugin::Land(TFileReader& file, const TTransferRange& range,
                           const TLoadSurvey& survey) const {
    const TFileWindow& placed = survey.Placed();
    // Reading every overwritten byte back through the callback costs more than the landing:
    // skipped when the program keeps them itself.
    std::optional<TUndoJournal> journal;
    // The journal covers the buffer addresses of the placed window. For example, file start 100h,
    // buffer start 0 and placed 100h..1FFh give buffer 0..FFh.
    if (!HostKeepsBuffer())
        journal.emplace(getByte_, range.BufferAddress(placed.first),
                        range.BufferAddress(placed.last));
    // Restores the buffer first, then checks the file, so a change of the file is reported only
    // after the buffer is back as it was.
    const auto giveBack = [&] {
        if (journal)
            journal->Restore(putByte_);
        file.RequireUnchanged();
    };
    try {
        TLandingSink landing(range, placed, putByte_, getByte_, journal ? &*journal : nullptr,
                             !survey.Ascending());
        // The second reading uses the same wanted window as the survey, so it lands exactly the
        // bytes that were checked.
        format_.Read(file, landing, range.Wanted());
        // Whatever changed the file since it was opened, the bytes that landed are not its own.
        file.RequireUnchanged();
    } catch (const TConflictFound& conflict) {
        giveBack();
        NameConflict(file, conflict.address);
    } catch (...) {
        giveBack();
        throw;
    }
}

void TFileTypePlugin::SaveFile(const std::string& path, int32_t fileStart, int32_t fileEnd,
                               int32_t bufferStart, int32_t bufferEnd) const {
    const TTransferRange range(fileStart, fileEnd, bufferStart, bufferEnd);
    // The buffer range and file address limits are checked before the output file is opened.
    const TBufferSource data = range.Saved(getByte_);
    // Property values are looked up under the format's type name.
    const TPropertyValues properties(getSetting_, format_.TypeName());
    platform::TFileSave file(path);
    file.WriteZeros(format_.FileOffset(range.FileStart()));
    try {
        // TBlockOutput hands full blocks to file.Write; Flush sends the rest and must come before
        // Commit.
        TBlockOutput out([&file](std::string_view block) { file.Write(block); });
        format_.Write(data, range.FileStart(), properties, out);
        out.Flush();
    } catch (const std::bad_alloc&) {
        throw TFileTypeError("not enough memory to save " + std::to_string(data.Size()) + " bytes");
    }
    // Reached only when writing succeeded; any exception above skips it.
    file.Commit();
}

const PropStruct* TFileTypePlugin::NextProperty() {
    const auto properties = format_.Properties();
    // Each call advances the counter, and after the last property it keeps giving null until
    // ResetProperties.
    return nextProperty_ < properties.size() ? &properties[nextProperty_++] : nullptr;
}

} // namespace zuv::filetype
