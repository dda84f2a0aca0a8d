/*
 * Moves profile records between disk and memory and explains refused files in three languages.
 * Reading goes from an existence check to a size check, then to loading the bytes and to
 * DecodeGfs, which validates the content. A file that is absent or cannot be read yields Missing
 * without a report, while one with a wrong size or content is reported and yields Refused. Writing
 * never replaces an existing file.
 */
#include "profile/GfsFile.h"

#include <filesystem>
#include <system_error>

#include "common/Reporter.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

namespace {

bool KnownSize(std::uintmax_t size) {
    return size == GfsRecordSize || size == GfsVersionBSize || size == GfsVersionASize;
}

// Joins the common opening with a reason chosen by the problem, language by language. BadValue is
// the offending number, or the byte count for a wrong size; BadSample is used only for a mixture.
// The sizes and limits are spelled out in the texts, so they must be changed together with the
// constants the checks use.
Text3 Refusal(std::string_view path, const GfsDecoded& d) {
    const std::string n = vcl::IntToStr(d.BadValue);
    const Text3 head = GfsRefusalHead(path);
    Text3 why;
    switch (d.Problem) {
        case GfsProblem::WrongSize:
            why = {"è lungo " + n + " byte, un profilo ne ha 24704, 23666 o 6338.",
                   "it is " + n + " bytes long, a profile has 24704, 23666 or 6338.",
                   "il fait " + n + " octets, un profil en a 24704, 23666 ou 6338."};
            break;
        case GfsProblem::TooManySamples:
            why = {n + " campionamenti, ammessi da 0 a 361.", n + " samples, allowed 0 to 361.",
                   n + " échantillons, admis de 0 à 361."};
            break;
        case GfsProblem::TooManySensors:
            why = {n + " sensori, ammessi da 0 a 4.", n + " sensors, allowed 0 to 4.",
                   n + " capteurs, admis de 0 à 4."};
            break;
        case GfsProblem::MethodOutOfRange:
            why = {"metodo di decompressione " + n + ", ammessi da 0 a 15.",
                   "decompression method " + n + ", allowed 0 to 15.",
                   "méthode de décompression " + n + ", admises de 0 à 15."};
            break;
        case GfsProblem::MixtureOutOfRange: {
            const std::string i = vcl::IntToStr(d.BadSample);
            why = {"miscela " + n + " al campionamento " + i + ", ammesse da 0 a 102.",
                   "gas mixture " + n + " at sample " + i + ", allowed 0 to 102.",
                   "mélange " + n + " à l'échantillon " + i + ", admis de 0 à 102."};
            break;
        }
        case GfsProblem::BadInterval:
            why = {"l'intervallo di campionamento non è un numero positivo.",
                   "the sampling interval is not a positive number.",
                   "l'intervalle d'échantillonnage n'est pas un nombre positif."};
            break;
        case GfsProblem::None:
            break;
    }
    return {head.It + why.It, head.En + why.En, head.Fr + why.Fr};
}

}  // namespace

Text3 GfsRefusalHead(std::string_view path) {
    const std::string file(path);
    return {"Il file " + file + " non è un profilo valido: ", "The file " + file + " is not a valid profile: ",
            "Le fichier " + file + " n'est pas un profil valide : "};
}

// The record is zeroed first, so no result other than Read leaves earlier data in it. The version
// pointer may be null, and its target is written only on Read.
GfsReadResult ReadGfsFile(std::string_view path, const GasMixtureTableRecord& gases, GfsRecord& record,
                          GfsVersion* version) {
    record = GfsRecord{};
    if (!vcl::FileExists(path))
        return GfsReadResult::Missing;
    // The size decides before anything is read, so a huge file is never loaded.
    std::error_code ec;
    // The error_code overload does not throw, so a file that disappears after the existence check
    // ends as Missing.
    const std::uintmax_t size = std::filesystem::file_size(vcl::NativePath(path), ec);
    if (ec)
        return GfsReadResult::Missing;
    if (!KnownSize(size)) {
        // DecodeGfs has not run yet, so the finding is built by hand, with -1 for no sample and
        // the size as the bad value.
        Report(MakeFinding(FindingKind::RefusedInput, Refusal(path, {GfsProblem::WrongSize, GfsVersion::Current, -1,
                                                                     static_cast<long long>(size)})));
        return GfsReadResult::Refused;
    }
    std::string bytes;
    if (!vcl::ReadFileBytes(path, bytes))
        return GfsReadResult::Missing;
    // The air fractions serve only the shortest format, which carries no per-sample gas
    // percentages.
    const GfsDecoded d = DecodeGfs(bytes, gases.MixtureFraction[MixtureAir], record);
    if (d.Problem != GfsProblem::None) {
        Report(MakeFinding(FindingKind::RefusedInput, Refusal(path, d)));
        return GfsReadResult::Refused;
    }
    if (version)
        *version = d.Version;
    return GfsReadResult::Read;
}

// An existing file is left untouched and still counts as success, so true does not mean that this
// record was written.
bool WriteGfsFile(const GfsRecord& record, std::string_view path) {
    if (vcl::FileExists(path))
        return true;
    return vcl::WriteFileAtomic(path, GfsBytes(record));
}
