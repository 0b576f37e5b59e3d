#include "inspect/show/likely_causes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/parsed_catalogue_support.h"
#include "catalogue/stored_catalogue_support.h"
#include "runtime/scramble.h"
#include "runtime/signing_test_support.h"
#include "runtime/trust_material.h"

namespace sealkeeper {
namespace {

using test::Bytes;
using Texts = std::vector<std::string>;

Texts CausesOf(const Bytes& bytes) {
    return LikelyCausesOf({bytes, bytes.size()});
}

Texts CausesOf(const std::string& text) {
    return CausesOf(Bytes(text.begin(), text.end()));
}

// Before scrambling.
Bytes PlainSettings() {
    Bytes plain(1108);
    const Bytes start = {0x51, 0x56, 0x52, 0x00, 0x5C, 0x0A, 0x0D, 0x77};
    std::copy(start.begin(), start.end(), plain.begin());
    test::StoreAt<std::uint32_t>(plain, 1028, 256);
    test::StoreAt<std::uint32_t>(plain, 1032, 1);
    test::StoreAt<std::uint32_t>(plain, 1036, 2);
    return plain;
}

Bytes StoredSettings() {
    Bytes stored = PlainSettings();
    Scramble(stored);
    return stored;
}

Bytes AsText(const Bytes& bytes) {
    Bytes text;
    for (const std::uint8_t byte : bytes) {
        if (byte == 0x0A) {
            text.push_back(0x0D);
        }
        text.push_back(byte);
    }
    return text;
}

Bytes Catalogue() {
    // The signature layout happens to contain a line feed.
    Bytes image = test::CatalogueOf(test::ThreeRecords(), 3);
    image[100] = 0x0A;
    image[101] = 0x0A;
    return image;
}

TEST(LikelyCauses, NothingIsTold) {
    EXPECT_EQ(LikelyCausesOf({}),
              Texts{"the file is empty: a copy that was interrupted, or a full disk"});
    EXPECT_EQ(LikelyCausesOf({{}, 5}), Texts{});
    EXPECT_EQ(CausesOf("hello"), Texts{});
    EXPECT_EQ(CausesOf(Catalogue()), Texts{});
    EXPECT_EQ(CausesOf(StoredSettings()), Texts{});
}

TEST(LikelyCauses, Zeros) {
    EXPECT_EQ(CausesOf(Bytes(2000)),
              Texts{"it contains only zeros, as after a power failure that lost its content"});
    Bytes almost(2000);
    almost.back() = 1;
    EXPECT_EQ(CausesOf(almost), Texts{});
}

TEST(LikelyCauses, KindsOfFiles) {
    for (const auto& [text, what] : std::vector<std::pair<std::string, std::string>>{
             {"-----BEGIN CERTIFICATE-----\nMII", "a certificate in PEM form"},
             {"\n -----BEGIN X509 CRL-----", "a revocation list in PEM form"},
             {"-----BEGIN PUBLIC KEY-----", "a public key"},
             {"-----BEGIN RSA PRIVATE KEY-----", "a private key in PEM form"},
             {"version https://git-lfs.github.com/spec/v1\n",
              "the pointer that Git LFS keeps in place of a file"},
             {"\xEF\xBB\xBF<!DOCTYPE html>",
              "a web page, perhaps one that tells why a download failed"},
             {"\r\n<html>", "a web page, perhaps one that tells why a download failed"},
             {"<?xml version", "XML"},
             {"\x1F\x8B\x08", "compressed by gzip"},
             {"\x1F\x9D\x8C",
              "compressed by compress, or the entry block of a catalogue without its header"},
             {"PK\x03\x04", "a ZIP archive"},
             {"\x7F"
              "ELF",
              "a program"},
             {"config_info { version = 2; }\nsearch_options { }", "a configuration file"}}) {
        EXPECT_EQ(CausesOf(text), Texts{"this is " + what}) << text;
    }
}

TEST(LikelyCauses, DerObjects) {
    EXPECT_EQ(
        CausesOf(test::CertificateBytes("good")),
        Texts{"this is a certificate; the catalogue that it belongs to has the extension .bin"});
    const auto list = BuiltInTrustMaterial().revocationListDer;
    EXPECT_EQ(CausesOf(Bytes(list.begin(), list.end())),
              Texts{"this is a revocation list in DER form"});
    EXPECT_EQ(CausesOf(Bytes{0x30, 0x82, 1, 2}), Texts{});
}

TEST(LikelyCauses, ScramblingOfTheSettings) {
    EXPECT_EQ(CausesOf(PlainSettings()),
              Texts{"this is a runtime.conf that is not scrambled, as it has to be stored"});
    Bytes twice = StoredSettings();
    Scramble(twice);
    EXPECT_EQ(CausesOf(twice), Texts{"this is a runtime.conf that was scrambled twice"});
}

TEST(LikelyCauses, DamagedSettings) {
    Bytes cut = StoredSettings();
    cut.resize(1000);
    EXPECT_EQ(CausesOf(cut),
              Texts{"this is a runtime.conf that was cut off: 108 bytes of its end got lost"});
    Bytes longer = StoredSettings();
    longer.insert(longer.end(), {7, 9});
    EXPECT_EQ(CausesOf(longer),
              Texts{"this is a runtime.conf with 2 bytes too many, or it was changed"});
    Bytes changed = StoredSettings();
    changed[1050] ^= 5;
    EXPECT_EQ(CausesOf(changed), Texts{"this is a runtime.conf that was changed"});
    changed[2] ^= 1;
    EXPECT_EQ(CausesOf(changed), Texts{});
}

TEST(LikelyCauses, TransferAsText) {
    const Bytes text = AsText(Catalogue());
    const std::size_t pairs = text.size() - Catalogue().size();
    ASSERT_GT(pairs, 1U);
    EXPECT_EQ(CausesOf(text),
              Texts{"it was transferred as text: with its " + std::to_string(pairs) +
                    " byte pairs 0D 0A taken back to 0A, it would be sound"});
    const Bytes settings = AsText(StoredSettings());
    ASSERT_GT(settings.size(), 1108U);
    ASSERT_EQ(CausesOf(settings).size(), 1U);
    EXPECT_EQ(CausesOf(settings).front().find("it was transferred as text"), 0U);
    // Only a part of the file was read.
    EXPECT_EQ(LikelyCausesOf({text, 1'000'000}), Texts{});
    EXPECT_EQ(CausesOf("\x01"
                       "a\xEF\xBF\xBD\xEF\xBF\xBD"),
              Texts{"it was read and written as UTF-8 text, which put EF BF BD in place of other "
                    "bytes"});
}

TEST(LikelyCauses, DamagedBeginningOfACatalogue) {
    const Texts expected = {
        "the lengths in the header add up to the size of the file, so it is "
        "probably a catalogue with a damaged beginning"};
    for (const std::size_t offset : {0U, 3U, 4U, 5U}) {
        Bytes image = Catalogue();
        image[offset] ^= 0x80;
        EXPECT_EQ(CausesOf(image), expected) << offset;
        image.push_back(0);
        EXPECT_EQ(CausesOf(image), Texts{}) << offset;
    }
}

}  // namespace
}  // namespace sealkeeper
