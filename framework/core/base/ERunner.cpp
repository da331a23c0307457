#include "framework/core/base/ERunner.h"

#include "framework/core/text/Log.h"

namespace vantor {

void ERunner::LogFailure(const Failure& failure) {
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& ex) {
        Log::e(ex);
    } catch (...) {
        Log::e("callback failed with an exception of unknown type");
    }
}

}  // namespace vantor
