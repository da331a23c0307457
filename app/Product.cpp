#include "app/Product.h"

#include "engine/base/Application.h"

namespace gin {

void DeclareProduct() {
    engine::Application::productName = "Gin Rummy";
    engine::Application::version = GIN_VERSION;
    engine::Application::identifier = "com.lumenfold.ginrummy";
    // Saved data written by earlier builds lives here: keep the name.
    engine::Application::dataFolderName = "gin-rummy";
}

}  // namespace gin
