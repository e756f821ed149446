#include "platform/web/IndexedDbSync.h"

#include <emscripten.h>

namespace fw::web {

namespace {

// The file system keeps one open IndexedDB connection per mount; when the site's data is cleared
// the browser closes it under us, so a failed sync forgets it and tries once more on a new one.
EM_JS(void, StartIndexedDbSync, (fw::web::IndexedDbSync * self, const char* folder), {
    var mount = UTF8ToString(folder);
    var finish = function(err) {
        var text = "";
        if (err) {
            var name = err.name || (err.target && err.target.error && err.target.error.name) || "";
            var message = err.message || (err.target && err.target.error && err.target.error.message) || String(err);
            text = name === "QuotaExceededError" ? "the browser's storage for this page is full" : (name ? name + ": " : "") + message;
            if (!text) text = "the browser refused to store the save";
        }
        Module.ccall("IndexedDbSyncFinished", null, [ "number", "string" ], [ self, text ]);
    };
    FS.syncfs(false, function(err) {
        if (!err) { finish(null); return; }
        if (IDBFS.dbs) delete IDBFS.dbs[mount];
        FS.syncfs(false, finish);
    });
});

}  // namespace

void IndexedDbSync::Request() {
    if (inFlight_) {
        pending_ = true;
        return;
    }
    Start();
}

void IndexedDbSync::Start() {
    inFlight_ = true;
    pending_ = false;
    StartIndexedDbSync(this, folder_.c_str());
}

void IndexedDbSync::Finished(const std::string& error) {
    inFlight_ = false;
    if (error.empty()) {
        ++landed_;
        failing_ = false;
        lastError_.clear();
    } else {
        ++failed_;
        lastError_ = error;
        if (!failing_ && onFailed) onFailed(error);
        failing_ = true;
    }
    if (pending_) Start();
}

}  // namespace fw::web

extern "C" EMSCRIPTEN_KEEPALIVE void IndexedDbSyncFinished(fw::web::IndexedDbSync* sync, const char* error) {
    sync->Finished(error ? error : "");
}
