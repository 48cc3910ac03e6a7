/*
 * Runs asset declarations through the catalogue and checks both what they become and how bad ones
 * are refused. A test writes JSON to assets.json in the user data directory, hands that path to
 * AssetCatalog::Load, then fetches the results from Assets by kind and name. The declarations that
 * ship with the game are read without a Load call here, so the base fixture must have them in
 * place already. The error cases at the end expect Load to throw a std::runtime_error whose text
 * points at the faulty field.
 */
#include "platform/media/AssetCatalog.h"

#include <fstream>

#include "platform/media/AudioClip.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "support/SceneTest.h"

class AssetCatalogTest : public SceneTestBase {
protected:
  // Each call replaces the previous assets.json. The temporary stream is destroyed at the end of
  // its statement, which flushes and closes the file before the path is returned.
  std::filesystem::path Write(const std::string& text) {
    auto file = userDataDir() / "assets.json";
    std::ofstream(file) << text;
    return file;
  }
  // The cast is unchecked and holds because the lookup uses T's own kind. A missing asset comes
  // back as null, so tests assert on the pointer before they follow it.
  template <class T>
  static T* Find(const char* name) {
    return static_cast<T*>(Assets::Find(T::kKind, name));
  }
};

TEST_F(AssetCatalogTest, TheGamesOwnDeclarationsLoad) {
  ASSERT_NE(Find<AudioClip>("click"), nullptr);
  EXPECT_EQ(Find<AudioClip>("click")->synth, "click");
  EXPECT_GT(Find<AudioClip>("gameMusic")->length, 120);
  Material* shine = Find<Material>("ShineMat");
  ASSERT_NE(shine, nullptr);
  ASSERT_NE(shine->mainTexture(), nullptr);
  EXPECT_EQ(shine->mainTexture()->name, "shine");
  // 64 * 8 texels at four bytes each, 2048 bytes in all.
  EXPECT_EQ(shine->mainTexture()->rgba.size(), 64u * 8u * 4u);
}

TEST_F(AssetCatalogTest, WavFilesAndPatternsDeclareTheirSizes) {
  // A 0.5 s mono 8-bit WAV at 8000 Hz.
  std::ofstream wav(userDataDir() / "beep.wav", std::ios::binary);
  // Takes its argument by value so that there is an address to write from. The bytes go out in
  // host order, and WAV fields are little-endian, so the header relies on a little-endian host.
  auto u32 = [&](uint32_t v) { wav.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { wav.write(reinterpret_cast<char*>(&v), 2); };
  // The RIFF size counts what follows its own field: 36 bytes of remaining header plus 4000 of
  // samples. The format chunk is 16 bytes long and starts with 1 for PCM and 1 channel.
  wav.write("RIFF", 4), u32(36 + 4000), wav.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
  // Sample rate, then bytes per second, which are equal because a frame is one byte; then the
  // frame size and the bits per sample.
  u32(8000), u32(8000), u16(1), u16(8), wav.write("data", 4), u32(4000);
  // 0x80 is the midpoint of unsigned 8-bit audio, so this is silence. 4000 samples at 8000 Hz give
  // the 0.5 s expected below.
  wav << std::string(4000, '\x80');
  // Load opens the file by name, so the samples must be out of the stream's buffer first.
  wav.close();
  AssetCatalog::Load(Write(R"({
    "audioClips": { "test.beep": { "file": "beep.wav" } },
    "textures": { "test.ramp": { "pattern": "gradient", "width": 3, "height": 1,
                                 "colors": [[0, 0, 0], [1, 1, 1]] } },
    "sprites": { "test.ramp": { "texture": "test.ramp" } } })"));
  EXPECT_FLOAT_EQ(Find<AudioClip>("test.beep")->length, 0.5f);
  Texture* ramp = Find<Sprite>("test.ramp")->texture;
  ASSERT_EQ(ramp->rgba.size(), 12u);
  EXPECT_EQ(ramp->rgba[0], 0);
  // Byte 4 is the red of the middle texel. Halfway from 0 to 1 is 0.5, and 0.5 * 255 = 127.5
  // rounds up to 128.
  EXPECT_EQ(ramp->rgba[4], 128);
  EXPECT_EQ(ramp->rgba[8], 255);
}

TEST_F(AssetCatalogTest, ARestartPutsMaterialsBackAsDeclared) {
  Material* shine = Find<Material>("ShineMat");
  // Two separate properties are spoiled, so that restoring just one of them would not pass. The
  // same pointer is read after the unload, which means the material has to be reset in place and
  // not replaced by a new object.
  shine->SetTextureOffset(Material::kMainTex, {0.3f, 0});
  shine->setMainTexture(nullptr);
  Runtime::Get().UnloadAll();  // a new process
  EXPECT_EQ(shine->mainTextureOffset(), (Vector2{0, 0}));
  EXPECT_EQ(shine->mainTexture()->name, "shine");
}

struct BadDeclaration {
  const char* text;
  // Matched as a substring, so a case may give just the part of the text that matters to it.
  const char* message;  // expected in the error
};

class AssetDeclarationErrorTest : public SceneTest<BadDeclaration> {};

TEST_P(AssetDeclarationErrorTest, NamesTheAssetAndTheField) {
  auto file = userDataDir() / "assets.json";
  std::ofstream(file) << GetParam().text;
  try {
    AssetCatalog::Load(file);
    // Reached when Load accepts the text. An exception of another type is not caught below and
    // fails the test as well.
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// The number cases sit just past different limits: 3e9 is above the largest 32-bit int, 2.5 is in
// range but not whole, 8192 is a valid int but too many pixels, and 1e39 is beyond what a float
// can hold. The case with cut-off JSON asks for no more than the file name, since there is no
// field to blame.
INSTANTIATE_TEST_SUITE_P(
    Declarations, AssetDeclarationErrorTest,
    testing::Values(
        BadDeclaration{R"({ "audioClips": { "x": { "tone": 440 } } })",
                       "assets.json: audioClips.x.length: expected a number above 0"},
        BadDeclaration{R"({ "audioClips": { "x": { "file": "none.wav", "length": 1 } } })",
                       "audioClips.x.file: no file"},
        BadDeclaration{R"({ "audioClips": { "x": { "tone": 440, "length": 1, "loud": 1 } } })",
                       "audioClips.x.loud: unknown field 'loud'"},
        BadDeclaration{R"({ "textures": { "t": { "pattern": "dots", "width": 2, "height": 2 } } })",
                       "textures.t.pattern: unknown pattern 'dots'"},
        BadDeclaration{R"({ "materials": { "m": { "mainTexture": "nothing" } } })",
                       "materials.m.mainTexture: unknown texture 'nothing'"},
        BadDeclaration{R"({ "sounds": {} })", "unknown section 'sounds'"},
        BadDeclaration{R"({ "audioClips": { "x": )", "assets.json: "},
        BadDeclaration{
            R"({ "textures": { "t": { "pattern": "solid", "width": 3e9, "height": 2 } } })",
            "textures.t.width: expected an integer from -2147483648 to 2147483647, got "
            "3000000000"},
        BadDeclaration{
            R"({ "textures": { "t": { "pattern": "solid", "width": 2, "height": 1e18 } } })",
            "textures.t.height: expected an integer from"},
        BadDeclaration{
            R"({ "textures": { "t": { "pattern": "solid", "width": 2.5, "height": 2 } } })",
            "textures.t.width: expected an integer"},
        BadDeclaration{
            R"({ "textures": { "t": { "pattern": "solid", "width": 8192, "height": 2 } } })",
            "textures.t.width: expected a size from 1 to 4096 pixels, got 8192"},
        BadDeclaration{R"({ "textures": { "t": { "pattern": "solid", "width": 2, "height": 2,
                         "colors": [[0, 1e19, 0]] } } })",
                       "textures.t.colors: colour 0: expected a number from 0 to 1, got 1e+19"},
        BadDeclaration{R"({ "audioClips": { "x": { "tone": 1e39, "length": 1 } } })",
                       "audioClips.x.tone: expected a number from"},
        BadDeclaration{R"({ "textures": { "t": { "pattern": "grass", "width": 8, "height": 8,
                         "colors": [[1, 0, 0]] } } })",
                       "textures.t.colors: a painted pattern has colours of its own"},
        BadDeclaration{R"({ "textures": { "t": { "pattern": "water", "width": 8, "height": 8,
                         "flow": [0.1] } } })",
                       "textures.t.flow: "}));
