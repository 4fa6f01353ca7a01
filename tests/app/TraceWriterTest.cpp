/*
 * Connects a TraceWriter to a TraceRecorder as a sink and reads the file back to see what reached
 * it. Emit hands each record to the sink, and Write turns it into one line of JSON. The writer has
 * to be opened before anything is emitted, and Open and Close report failure through their result
 * and the error text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/TraceWriter.h"
#include "eng/testing/TestWorld.h"

namespace app {
namespace {

// Reads in binary mode so that line endings are not translated. A file that cannot be opened gives
// no lines.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TraceWriter, WritesOneCompactObjectPerRecordEvenForBrokenText) {
    eng::testing::TempDir dir;
    const auto file = dir.path() / "t.jsonl";
    TraceWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(file, error)) << error;
    eng::TraceRecorder recorder;
    // The sink refers to the writer, which is declared before the recorder and so outlives it.
    recorder.AddSink([&](const eng::TraceRecorder::Record& r) { writer.Write(r); });
    recorder.Emit("text", {{"object", "LoadingText"}, {"text", "LOADING... 50%"}}, 3, 0.05);
    // The byte \xff is not valid UTF-8 and must come out as the replacement character, while the
    // newline must be escaped or it would split the record over two lines. The time 1.0 / 3 is
    // written as 0.333333.
    recorder.Emit("log", {{"level", "warning"}, {"message", std::string("bad \xff byte\nand a new line")}}, 4, 1.0 / 3);
    ASSERT_TRUE(writer.Close(error)) << error;

    EXPECT_EQ(Lines(file),
              (std::vector<std::string>{
                  R"({"frame":3,"time":0.05,"kind":"text","object":"LoadingText","text":"LOADING... 50%"})",
                  "{\"frame\":4,\"time\":0.333333,\"kind\":\"log\",\"level\":\"warning\",\"message\":"
                  "\"bad \xEF\xBF\xBD byte\\nand a new line\"}",
              }));
}

// A run that dies never closes its writer: whatever it wrote must already be in the file.
TEST(TraceWriter, EachRecordIsInTheFileBeforeTheWriterCloses) {
    eng::testing::TempDir dir;
    const auto file = dir.path() / "t.jsonl";
    TraceWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(file, error)) << error;
    eng::TraceRecorder recorder;
    recorder.AddSink([&](const eng::TraceRecorder::Record& r) { writer.Write(r); });
    for (int frame = 1; frame <= 3; ++frame) {
        recorder.Emit("text", {{"object", "LevelText"}, {"text", "LEVEL " + std::to_string(frame)}}, frame,
                      frame * 0.1);
        // Reads the file while the writer still has it open; a record left in a buffer would make
        // the count fall short.
        EXPECT_EQ(Lines(file).size(), static_cast<size_t>(frame));
    }
    ASSERT_TRUE(writer.Close(error)) << error;
}

TEST(TraceWriter, SaysWhenTheFileCannotBeWritten) {
    eng::testing::TempDir dir;
    TraceWriter writer;
    std::string error;
    // Open does not create the missing parent folder, and the error has to contain the path.
    EXPECT_FALSE(writer.Open(dir.path() / "missing-folder" / "t.jsonl", error));
    EXPECT_NE(error.find("missing-folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
