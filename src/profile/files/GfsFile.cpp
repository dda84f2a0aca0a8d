/*
 * Loads a dive profile into a fixed-layout record and stores one as a new file, turning each
 * rejected input into a finding worded in three languages. Reading narrows step by step:
 * existence, size, bytes, decoding by DecodeGfs, then a helium test that needs the gas table. A
 * failed open or size query ends quietly as Missing, while rejected content goes through Refusal
 * to the reporter. On both of these outcomes the caller's record is left zeroed.
 */
#include "profile/files/GfsFile.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/Gases.h"
#include "common/Reporter.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

// Must agree with the switch on sizes in DecodeGfs: a layout added only there would be turned away
// here before its bytes are read.
bool KnownSize(std::uintmax_t size) {
    return size == GfsRecordSize || size == GfsVersionBSize || size == GfsVersionASize;
}

// The end of every refusal of a file whose size names an older layout its content does not fit.
const Text3 kNotThatLayout{": non \xE8 un file di quel formato, forse un profilo pi\xF9 recente troncato.",
                           ": it is not a file of that layout, perhaps a later profile cut short.",
                           " : ce n'est pas un fichier de ce format, peut-\xEAtre un profil plus r\xE9"
                           "cent tronqu\xE9."};

// Joins the common head to a reason chosen by the problem code. The numbers come from the decode
// result, and `mixture` is used only by the helium case, since the decode result carries no name.
Text3 Refusal(std::string_view path, const GfsDecoded& d, const std::string& mixture = std::string()) {
    const std::string n = vcl::IntToStr(d.BadValue);
    const Text3 head = GfsRefusalHead(path);
    Text3 why;
    switch (d.Problem) {
        // Reached from the size test before reading, or from DecodeGfs if the bytes read turn out
        // to have another length. The sizes in the text, like the ranges in the cases below, are
        // literals and must follow the constants of the record.
        case GfsProblem::WrongSize:
            why = {"\xE8 lungo " + n + " byte, un profilo ne ha 24704, 23666 o 6338.",
                   "it is " + n + " bytes long, a profile has 24704, 23666 or 6338.",
                   "il fait " + n + " octets, un profil en a 24704, 23666 ou 6338."};
            break;
        // Accented letters are one-byte hex escapes. An escape takes in every hex digit that
        // follows, so the French literal is split before the "c" of "chantillons", which would
        // otherwise become part of the number.
        case GfsProblem::TooManySamples:
            why = {n + " campionamenti, ammessi da 0 a 361.", n + " samples, allowed 0 to 361.",
                   n + " \xE9"
                       "chantillons, admis de 0 \xE0 361."};
            break;
        case GfsProblem::TooManySensors:
            why = {n + " sensori, ammessi da 0 a 4.", n + " sensors, allowed 0 to 4.",
                   n + " capteurs, admis de 0 \xE0 4."};
            break;
        case GfsProblem::MethodOutOfRange:
            why = {"metodo di decompressione " + n + ", ammessi da 0 a 15.",
                   "decompression method " + n + ", allowed 0 to 15.",
                   "m\xE9thode de d\xE9"
                   "compression " +
                       n + ", admises de 0 \xE0 15."};
            break;
        // Needs both numbers: mixture 120 at index 7 reads "gas mixture 120 at sample 7, allowed 0
        // to 102." The sample index counts from 0.
        case GfsProblem::MixtureOutOfRange: {
            const std::string i = vcl::IntToStr(d.BadSample);
            why = {"miscela " + n + " al campionamento " + i + ", ammesse da 0 a 102.",
                   "gas mixture " + n + " at sample " + i + ", allowed 0 to 102.",
                   "m\xE9lange " + n +
                       " \xE0 l'\xE9"
                       "chantillon " +
                       i + ", admis de 0 \xE0 102."};
            break;
        }
        // Shows no value: the interval is a float, and Check leaves the integer BadValue at 0 for
        // this problem.
        case GfsProblem::BadInterval:
            why = {"l'intervallo di campionamento non \xE8 un numero positivo.",
                   "the sampling interval is not a positive number.",
                   "l'intervalle d'\xE9"
                   "chantillonnage n'est pas un nombre positif."};
            break;
        // BadSample is the first sample marked 'B', because the check stops there.
        case GfsProblem::ChangeInVersionA: {
            const std::string i = vcl::IntToStr(d.BadSample);
            why = {
                "ha i 6338 byte del formato pi\xF9 vecchio, che tiene una sola bombola e una sola miscela per tutta "
                "l'immersione, ma segna un cambio di bombola o di miscela al campionamento " +
                    i + kNotThatLayout.It,
                "it has the 6338 bytes of the oldest layout, which keeps one tank and one gas mixture for the whole "
                "dive, but it marks a change of tank or mixture at sample " +
                    i + kNotThatLayout.En,
                "il a les 6338 octets du format le plus ancien, qui garde une seule bouteille et un seul m\xE9lange "
                "pour toute la plong\xE9"
                "e, mais il marque un changement de bouteille ou de m\xE9lange \xE0 l'\xE9"
                "chantillon " +
                    i + kNotThatLayout.Fr};
            break;
        }
        case GfsProblem::HeliumInVersionA:
            why = {"ha i 6338 byte del formato pi\xF9 vecchio, che non contiene elio, ma la sua miscela \xE8 " +
                       mixture + kNotThatLayout.It,
                   "it has the 6338 bytes of the oldest layout, which holds no helium, but its gas mixture is " +
                       mixture + kNotThatLayout.En,
                   "il a les 6338 octets du format le plus ancien, qui ne contient pas d'h\xE9lium, mais son "
                   "m\xE9lange est " +
                       mixture + kNotThatLayout.Fr};
            break;
        // "%g" prints up to six significant digits and drops trailing zeros, so a sum of 0.5
        // appears as 0.5.
        case GfsProblem::FractionsInVersionB: {
            const std::string i = vcl::IntToStr(d.BadSample);
            const std::string sum = vcl::Sprintf("%g", d.BadSum);
            why = {"ha i 23666 byte di un formato precedente, ma le frazioni dei gas al campionamento " + i +
                       " sommano a " + sum + ", non a 1" + kNotThatLayout.It,
                   "it has the 23666 bytes of an older layout, but its gas fractions at sample " + i + " add up to " +
                       sum + ", not to 1" + kNotThatLayout.En,
                   "il a les 23666 octets d'un format pr\xE9"
                   "c\xE9"
                   "dent, mais ses fractions de gaz \xE0 l'\xE9"
                   "chantillon " +
                       i + " font " + sum + ", pas 1" + kNotThatLayout.Fr};
            break;
        }
        // ReadGfsFile calls this only for a real problem; with None the text would be the head
        // alone.
        case GfsProblem::None:
            break;
    }
    return {head.It + why.It, head.En + why.En, head.Fr + why.Fr};
}

}  // namespace

// Each language ends with a colon and a blank, so a reason can be appended directly.
Text3 GfsRefusalHead(std::string_view path) {
    const std::string file(path);
    return {"Il file " + file + " non \xE8 un profilo valido: ", "The file " + file + " is not a valid profile: ",
            "Le fichier " + file + " n'est pas un profil valide : "};
}

GfsReadResult ReadGfsFile(std::string_view path, const GasMixtureTableRecord& gases, GfsRecord& record,
                          GfsVersion* version) {
    // Cleared before the first return, so a missing file cannot leave the previous profile in the
    // record.
    record = GfsRecord{};
    if (!vcl::FileExists(path))
        return GfsReadResult::Missing;
    // The size decides before anything is read, so a huge file is never loaded.
    std::error_code ec;
    // The error-code form does not throw. On failure it returns the largest possible size, so `ec`
    // has to be tested before the size, or a file that vanished after the existence test would be
    // reported as a wrong length.
    const std::uintmax_t size = std::filesystem::file_size(vcl::NativePath(path), ec);
    if (ec)
        return GfsReadResult::Missing;
    if (!KnownSize(size)) {
        Report(MakeFinding(FindingKind::RefusedInput, Refusal(path, {GfsProblem::WrongSize, GfsVersion::Current, -1,
                                                                     static_cast<long long>(size)})));
        return GfsReadResult::Refused;
    }
    std::string bytes;
    // A file of a valid size that cannot be read counts as Missing, so nothing is reported.
    if (!vcl::ReadFileBytes(path, bytes))
        return GfsReadResult::Missing;
    // Only the oldest layout uses the air fractions; the other two bring their own per-sample
    // gases.
    const GfsDecoded d = DecodeGfs(bytes, gases.MixtureFraction[MixtureAir], record);
    if (d.Problem != GfsProblem::None) {
        Report(MakeFinding(FindingKind::RefusedInput, Refusal(path, d)));
        return GfsReadResult::Refused;
    }
    // The oldest layout gives every sample oxygen and nitrogen only: a dive begun on a helium mixture is a later
    // profile cut to its size, and read so it would be computed without its helium.
    if (d.Version == GfsVersion::VersionA) {
        // The name field is 33 bytes from the file and may have no terminating zero, so the length
        // search is bounded by the field. The result is a copy that outlives the clearing of the
        // record below.
        const std::string name(record.Name_of_the_gas_mixture,
                               strnlen(record.Name_of_the_gas_mixture, sizeof record.Name_of_the_gas_mixture));
        // A negative index means no table row to take helium from, and the file is then accepted
        // without this test.
        const int m = MixtureNamed(gases, name);
        if (m >= 0 && gases.MixtureFraction[static_cast<std::size_t>(m)][GasHelium] > 0) {
            // DecodeGfs succeeded and left the record filled, so this refusal has to clear it
            // itself.
            record = GfsRecord{};
            Report(MakeFinding(FindingKind::RefusedInput,
                               Refusal(path, {GfsProblem::HeliumInVersionA, d.Version, -1, m}, name)));
            return GfsReadResult::Refused;
        }
    }
    // Optional output, written on success only; on the other outcomes the caller's variable keeps
    // its old value.
    if (version)
        *version = d.Version;
    return GfsReadResult::Read;
}

// GfsBytes gives a view into `record`, not a copy, so the record must stay unchanged until the
// write returns.
bool WriteGfsFile(const GfsRecord& record, std::string_view path) {
    if (vcl::FileExists(path))
        return true;
    return vcl::WriteFileAtomic(path, GfsBytes(record));
}

}  // namespace profile
