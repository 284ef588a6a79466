// Sets a long text into a field and draws the field once: what a text from outside costs when it reaches the screen.
// Aim: a cost that follows what the field can show, not the length of the text (release build, UI scale 2).
#include "platform/bitmap.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "support/test_runtime.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace tamblor;

void setAndDraw(benchmark::State& state, bool wrap) {
    support::TestRuntime runtime;
    runtime->stage().setUiScale(2);
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) {
        text += "Mind the wind, ";
    }
    text.resize(static_cast<std::size_t>(state.range(0)));
    platform::Bitmap canvas(480, 80);
    for (auto _ : state) {
        auto field = std::make_shared<platform::TextField>();
        field->setMultiline(wrap);
        field->setWordWrap(wrap);
        field->setWidth(200);
        field->setHeight(40);
        field->setText(text);
        canvas.draw(*field, platform::Matrix::scaling(2, 2));
        benchmark::DoNotOptimize(canvas.pixel(10, 10));
    }
    state.SetLabel(wrap ? "wrapped" : "one line");
}

void BM_TextFieldOneLine(benchmark::State& state) {
    setAndDraw(state, false);
}

void BM_TextFieldWrapped(benchmark::State& state) {
    setAndDraw(state, true);
}

BENCHMARK(BM_TextFieldOneLine)->Arg(1'000)->Arg(100'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFieldWrapped)->Arg(1'000)->Arg(100'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

} // namespace
