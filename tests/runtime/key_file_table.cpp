#include <cstddef>
#include <string>
#include <vector>

#include "runtime/key_der.h"
#include "runtime/key_file_tables.h"
#include "support/temp_directory.h"

namespace sealkeeper::test {
namespace {

using Files = std::vector<KeyFile>;

constexpr std::size_t kBase64LineBytes = 65;
const std::string kBegin = "-----BEGIN RSA PRIVATE KEY-----\n";

// A file that openssl wrote.
std::string Form(const std::string& name) {
    return ReadFile(CredentialPath("key-forms", name));
}

const std::string& GoodPem() {
    static const std::string kText = Form("pkcs1.pem");
    return kText;
}

KeyFile FormAsItIs(const std::string& name) {
    return {name, Form(name)};
}

// A key that comes with its own certificate.
KeyFile WithItsCertificate(const std::string& kind) {
    return {kind, ReadFile(PrivateKeyPath(kind)), CertificatePath(kind)};
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string WithLineEnds(const std::string& end) {
    return Replaced(GoodPem(), "\n", end);
}

// The good key with `inserted` at the start of a line of base64, replacing `replacedBytes` bytes.
std::string WithinBase64(const std::string& inserted, std::size_t replacedBytes) {
    std::string text = GoodPem();
    return text.replace(kBegin.size() + kBase64LineBytes, replacedBytes, inserted);
}

std::string InUtf16() {
    std::string text = "\xFF\xFE";
    for (const char letter : GoodPem()) {
        text += letter;
        text += '\0';
    }
    return text;
}

// All of the base64 on one line.
std::string InOneLine() {
    const std::size_t end = GoodPem().find("-----END");
    const std::string base64 = GoodPem().substr(kBegin.size(), end - kBegin.size());
    return kBegin + Replaced(base64, "\n", "") + "\n" + GoodPem().substr(end);
}

Files OddPem() {
    const std::string damaged = Pem("RSA PRIVATE KEY", "damaged");
    return {{"Windows line ends", WithLineEnds("\r\n")},
            {"byte order mark", "\xEF\xBB\xBF" + GoodPem()},
            {"text around", "Bag Attributes\n    a: b\n" + GoodPem() + "the end\n"},
            {"certificate in front", Pem("CERTIFICATE", "damaged") + GoodPem()},
            {"another key after it", GoodPem() + damaged},
            {"blank line", WithinBase64("\n", 0)},
            {"spaces at line ends", WithLineEnds(" \n")},
            {"spaces in front", "  " + GoodPem()},
            {"one line", InOneLine()},
            {"no last line feed", GoodPem().substr(0, GoodPem().size() - 1)},
            {"zero byte after it", GoodPem() + '\0'}};
}

Files NotPem() {
    const std::size_t end = GoodPem().find("-----END");
    return {{"carriage returns alone", WithLineEnds("\r")},
            {"no line ends", WithLineEnds("")},
            {"UTF-16", InUtf16()},
            {"tabs at line ends", WithLineEnds("\t\n")},
            {"zero byte in front", '\0' + GoodPem()},
            {"zero byte within", WithinBase64(std::string(1, '\0'), 0)},
            {"other label", Replaced(GoodPem(), "PRIVATE KEY", "private key")},
            {"other label at the end", Replaced(GoodPem(), "END RSA", "END")},
            {"fewer dashes", GoodPem().substr(1)},
            {"no first line", GoodPem().substr(kBegin.size())},
            {"no last line", GoodPem().substr(0, end)},
            {"cut in the last line", GoodPem().substr(0, end + 8)},
            {"cut in the middle", GoodPem().substr(0, end / 2)},
            {"cut in the first line", GoodPem().substr(0, 20)}};
}

Files DamagedPem() {
    return {{"indented", WithLineEnds("\n  ")},
            {"not base64", WithinBase64("!", 1)},
            {"character missing", WithinBase64("", 1)},
            {"line missing", WithinBase64("", kBase64LineBytes)},
            {"damaged key in front", Pem("RSA PRIVATE KEY", "damaged") + GoodPem()}};
}

Files NextToNothing() {
    Files files = {{"empty", ""}};
    for (const char byte : {'\0', '\n', '0', '-'}) {
        files.push_back({"byte " + std::to_string(byte), std::string(1, byte)});
    }
    return files;
}

}  // namespace

std::vector<KeyFileRow> KeyFileTable() {
    return {
        {"PKCS#1 or PKCS#8, each in DER or PEM",
         {"taken", "taken"},
         {FormAsItIs("pkcs1.der"), FormAsItIs("pkcs1.pem"), FormAsItIs("pkcs8.der"),
          FormAsItIs("pkcs8.pem")}},
        {"PEM with Windows line ends, a byte order mark, blank lines, spaces at line ends, all base64 in one line, no line feed at its end, or other text around it; of several keys the first is taken",
         {"taken", "taken"},
         OddPem()},
        {"PEM in UTF-16, with carriage returns alone, tabs or zero bytes, with a first or last line that is cut, missing or has other text",
         {"15", "15"},
         NotPem()},
        {"PEM with indented lines, characters that are not base64, or some missing",
         {"11", "11"},
         DamagedPem()},
        {"PKCS#8 with the label `RSA PRIVATE KEY`",
         {"15", "11"},
         {{"label of PKCS#1", Pem("RSA PRIVATE KEY", Form("pkcs8.der"))}}},
        {"PKCS#1 with the label `PRIVATE KEY`",
         {"11", "11"},
         {{"label of PKCS#8", Pem("PRIVATE KEY", Form("pkcs1.der"))}}},
        {"an empty file, or one of a single byte", {"15", "15"}, NextToNothing()},
        {"a public key, a certificate, an OpenSSH key, PKCS#12",
         {"15", "15"},
         {FormAsItIs("public.der"),
          FormAsItIs("public.pem"),
          {"certificate", ReadFile(CertificatePath("good"))},
          {"certificate in PEM", ReadFile(CredentialPath("damaged", "pem.cer"))},
          {"OpenSSH", Pem("OPENSSH PRIVATE KEY", Form("pkcs1.der"))},
          FormAsItIs("pkcs12")}},
        {"with a password, in PEM",
         {"16", "16"},
         {FormAsItIs("encrypted-pkcs1.pem"), FormAsItIs("encrypted-pkcs8.pem")}},
        {"with a password, in PEM, with a cipher that the library does not have, such as Camellia",
         {"11", "11"},
         {FormAsItIs("camellia-pkcs1.pem")}},
        {"with a password, in DER", {"15", "15"}, {FormAsItIs("encrypted-pkcs8.der")}},
        {"RSA of 1024 or 4096 bits, or with the exponent 3, and its certificate",
         {"taken", "taken"},
         {WithItsCertificate("weak-key"), WithItsCertificate("big-key"),
          WithItsCertificate("exponent-3")}},
        {"a key of the elliptic curve P-256 and its certificate",
         {"taken", "taken"},
         {WithItsCertificate("curve-key")}},
        {"the key of another certificate",
         {"no pair", "no pair"},
         {{"other key", ReadFile(PrivateKeyPath("other-key"))},
          {"key of a curve", ReadFile(PrivateKeyPath("curve-key"))}}},
    };
}

}  // namespace sealkeeper::test
