#include "engine_per_test.h"

#include <gtest/gtest.h>

#include "shell/engine_context.h"

namespace {

class FreshEngineListener : public ::testing::EmptyTestEventListener {
  public:
    explicit FreshEngineListener(void (*start)()) : start_(start) {}

  private:
    void OnTestStart(const ::testing::TestInfo&) override {
        CreateEngineContext();
        if (start_ != nullptr)
            start_();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        DestroyEngineContext(CurrentEngineContext());
    }

    void (*start_)();
};

} // namespace

void RunEachTestInAFreshEngine(void (*start)()) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngineListener(start));
}
