#include "platform/sdl/SdlRasterWorker.h"

#include "platform/sdl/SdlSpriteStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <regex>

namespace fw::sdl {

namespace {
// The document with its outer <svg> told to fill w x h: its width and height set to them and its
// shape let go (preserveAspectRatio="none"), so the rasteriser draws it at scale one on exactly
// those pixels rather than at the largest size of its own shape that fits.
std::string FillingSize(const std::string& svg, int w, int h) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string::npos) return svg;
    const std::size_t close = svg.find('>', open);
    if (close == std::string::npos) return svg;
    std::string tag = svg.substr(open, close - open);
    if (tag.find("viewBox") == std::string::npos) {
        // Without a view box the drawing's own width and height are its coordinates.
        std::smatch mw, mh;
        static const std::regex width(R"re(\swidth\s*=\s*"([0-9.]+)")re"), height(R"re(\sheight\s*=\s*"([0-9.]+)")re");
        if (!std::regex_search(tag, mw, width) || !std::regex_search(tag, mh, height)) return svg;
        tag += " viewBox=\"0 0 " + mw[1].str() + " " + mh[1].str() + "\"";
    }
    static const std::regex sizes(R"re(\s(width|height|preserveAspectRatio)\s*=\s*"[^"]*")re");
    tag = std::regex_replace(tag, sizes, "");
    tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"";
    return svg.substr(0, open) + tag + svg.substr(close);
}
}  // namespace

SDL_Surface* RasteriseSvg(const std::string& svg, int w, int h) {
    const std::string sized = FillingSize(svg, w, h);
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::shared_future<SDL_Surface*> RasterWorker::Rasterise(std::string svg, int w, int h, bool leaveInStore) {
    std::lock_guard lock(mutex_);
    std::packaged_task<SDL_Surface*()> job([svg = std::move(svg), w, h, store = store_, leaveInStore]() -> SDL_Surface* {
        if (!store) return RasteriseSvg(svg, w, h);
        // Already kept: not even read now (it is checked when it is read back).
        if (leaveInStore && store->Has(svg, w, h)) return nullptr;
        SDL_Surface* made = store->Raster(svg, w, h);
        if (leaveInStore && made && store->Has(svg, w, h)) {
            SDL_FreeSurface(made);
            return nullptr;
        }
        return made;  // a folder that cannot be written: held in memory after all
    });
    std::shared_future<SDL_Surface*> done = job.get_future().share();
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
    return done;
}

void RasterWorker::SetStore(std::shared_ptr<SpriteStore> store) {
    std::lock_guard lock(mutex_);
    store_ = std::move(store);
}

void RasterWorker::Drop() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

void RasterWorker::Run() {
    for (;;) {
        std::packaged_task<SDL_Surface*()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                // Jobs never run still answer, so nobody waits on them for ever.
                for (auto& left : jobs_) left = {};
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace fw::sdl
