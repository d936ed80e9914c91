/*
 * Draws scene views and the interface through OpenGL behind the RenderDevice interface.
 * createGlDevice hands out a device once init has built its programs and buffers. A frame runs
 * beginFrame, drawView for views, drawUi for interface commands, then endFrame; the first drawUi
 * or endFrame closes a smoothed scene, and endFrame resolves a multisampled one into the window.
 * Meshes and textures are uploaded on first use and again when their version changes. Their GL
 * names sit in the assets themselves, and Uploads remembers which ones to clear when the device
 * goes.
 */
#include "engine/render/gl/gl_device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/material.h"
#include "engine/render/mipmaps.h"
#include "engine/render/render_list.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"

namespace eng {
namespace {

// The instanced scene shader holds this many model matrices (uModel[32] in shaders.cpp); 32
// matrix pairs stay within the vertex uniforms every GLSL ES 3.0 device has.
static_assert(kMaxInstances == 32);

// Puts the version line first, as GLSL demands, then the defines, then the body, so one source
// serves desktop GL, GLES and the instanced variant. Returns 0 on failure, with the driver's log
// (cut to 2047 characters) in error when one is given; the caller owns a shader that is returned.
GLuint compile(GLenum kind, const char* body, const char* defines, std::string* error) {
    const std::string header = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
    const std::string source = header + defines + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error)
            *error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A linked program with its cached uniform locations. It does not free its GL name; the device's
// destructor does.
struct Program {
    GLuint id = 0;
    // Uniform locations, asked of the driver once per name (a lookup by name can cost as much
    // as the draw it serves on a software renderer).
    GLint loc(std::string_view name) const {
        // A linear search over the names asked so far. A uniform the program lacks is cached too,
        // as -1, which glUniform calls ignore.
        for (const auto& [known, location] : locations)
            if (known == name)
                return location;
        // The copy into a std::string supplies the terminating zero that a string_view need not
        // have.
        const GLint location = glGetUniformLocation(id, std::string(name).c_str());
        locations.emplace_back(std::string(name), location);
        return location;
    }
    // Mutable because loc is const. The locations hold for one linked program, so this would have
    // to be emptied before building another into the same object.
    mutable std::vector<std::pair<std::string, GLint>> locations;

    // Compiles both stages with the same defines and links them. The fragment stage is skipped
    // when the vertex stage failed, so error keeps the first reason.
    bool build(const char* vertex, const char* fragment, std::string* error,
               const char* defines = "") {
        GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines, error);
        GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, defines, error) : 0;
        if (!fs) {
            // GL ignores the name 0, so this also covers a vertex shader that did not compile.
            glDeleteShader(vs);
            return false;
        }
        id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        glLinkProgram(id);
        // Attached shaders are merely marked for deletion here; GL frees them together with the
        // program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            if (error)
                *error = std::string("shaders do not link: ") + log;
            // id stays set after a failed link, and the device's destructor deletes the program.
            return false;
        }
        return true;
    }
};

// A vertex as it lies in the mesh and stream buffers: twelve floats, 48 bytes, with the position
// at byte 0, the normal at 12, the uv at 24 and the colour at 32. vertexLayout describes these
// members to GL, so the two change together.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// Records attributes 0 to 3 in the bound vertex array. Each glVertexAttribPointer call also
// captures the buffer bound to GL_ARRAY_BUFFER at that moment, so both have to be bound
// beforehand.
void vertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
}

// Takes a const Mesh because the GL names and uploadedVersion are mutable cache state. Zeroed
// names make uploadMesh create new objects at the next draw, and GL ignores zeros, so a mesh that
// was not uploaded may pass through here. The context that made the names must be current.
void deleteMeshNames(const Mesh& m) {
    glDeleteVertexArrays(1, &m.glVertexArray);
    glDeleteBuffers(1, &m.glVertexBuffer);
    glDeleteBuffers(1, &m.glIndexBuffer);
    m.glVertexArray = m.glVertexBuffer = m.glIndexBuffer = 0;
    m.uploadedVersion = 0;
}

// The counterpart of deleteMeshNames: with glName at 0, bindTexture uploads afresh on the next
// use.
void deleteTextureName(const Texture& t) {
    glDeleteTextures(1, &t.glName);
    t.glName = 0;
    t.uploadedVersion = 0;
}

// What the live device uploaded: GL names belong to its context, so when the device goes, every
// mesh and texture that outlives it (built-in meshes, the texture library) must forget them,
// or a later context would draw whatever its own objects of those numbers are.
struct Uploads {
    // Not owned. Entries are added at the first upload and taken out by releaseMesh and
    // releaseTexture; one that outlived its asset would still be followed by the device's
    // destructor.
    std::unordered_set<const Mesh*> meshes;
    std::unordered_set<const Texture*> textures;
};

// A global pointer, because the release hooks are plain functions that receive an asset and no
// device. init sets it and the destructor clears it, so one device is served at a time.
Uploads*& liveUploads() {
    static Uploads* uploads = nullptr;
    return uploads;
}

// Installed by init as the mesh release hook. Besides freeing the GL objects it takes the mesh out
// of the live set, so the device's destructor does not touch it later.
void releaseMesh(const Mesh& m) {
    deleteMeshNames(m);
    if (Uploads* u = liveUploads())
        u->meshes.erase(&m);
}

// The hook for textures, with the same duty towards the live set as releaseMesh.
void releaseTexture(const Texture& t) {
    deleteTextureName(t);
    if (Uploads* u = liveUploads())
        u->textures.erase(&t);
}

// Its passes point at its own Program members and its warm-up materials at its own textures, so
// the object has to stay where it was built.
class GlDevice : public RenderDevice {
  public:
    // Keeps the settings and makes no GL call; the work that can fail is left to init.
    GlDevice(std::function<glm::ivec2()> size, int samples, bool smoothEdges)
        : size_(std::move(size)), requestedSamples_(samples), smoothEdges_(smoothEdges) {}
    // Needs the device's context to be current. It also runs after a failed init, when names still
    // at 0 are ignored by GL.
    ~GlDevice() override {
        releaseTarget();
        releaseSmoothTarget();
        // The hooks go first, so that assets released from here on, this device's own white and
        // warm-up ones included, no longer reach its upload sets.
        setMeshReleaseHook(nullptr);
        textureReleaseHook() = nullptr;
        // deleteMeshNames and not releaseMesh, which would erase from the set this loop is walking
        // through.
        for (const Mesh* m : uploads_.meshes)
            deleteMeshNames(*m);
        for (const Texture* t : uploads_.textures)
            deleteTextureName(*t);
        liveUploads() = nullptr;
        glDeleteProgram(scene_.id);
        glDeleteProgram(sceneInstanced_.id);
        glDeleteProgram(sky_.id);
        glDeleteProgram(ui_.id);
        glDeleteProgram(smooth_.id);
        glDeleteVertexArrays(1, &streamVao_);
        glDeleteBuffers(1, &streamVbo_);
        glDeleteBuffers(1, &streamIbo_);
        glDeleteVertexArrays(1, &uiVao_);
        glDeleteBuffers(1, &uiVbo_);
        glDeleteBuffers(1, &uiIbo_);
        glDeleteVertexArrays(1, &emptyVao_);
        glDeleteVertexArrays(1, &warmVao_);
        glDeleteBuffers(1, &warmIbo_);
    }

    // Builds the programs before the buffers and installs the hooks last. On false the device must
    // not draw, and its destructor cleans up what was made.
    bool init(std::string* error) {
        if (!scene_.build(shaders::kSceneVertex, shaders::kSceneFragment, error) ||
            !sceneInstanced_.build(shaders::kSceneVertex, shaders::kSceneFragment, error,
                                   "#define INSTANCED\n") ||
            !sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error) ||
            !ui_.build(shaders::kUiVertex, shaders::kUiFragment, error) ||
            !smooth_.build(shaders::kSmoothVertex, shaders::kSmoothFragment, error))
            return false;
        // Uniform locations exist once a program is linked, so the passes are filled here and not
        // in the constructor.
        singlePass_ = passOf(scene_);
        instancedPass_ = passOf(sceneInstanced_);
        glGenVertexArrays(1, &streamVao_);
        glGenBuffers(1, &streamVbo_);
        glGenBuffers(1, &streamIbo_);
        // The buffers are bound while this vertex array is: it records the index buffer and,
        // through vertexLayout, the vertex buffer. uploadStream later refills the same two names,
        // so the recorded layout stays valid.
        glBindVertexArray(streamVao_);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
        vertexLayout();

        glGenVertexArrays(1, &uiVao_);
        glGenBuffers(1, &uiVbo_);
        glGenBuffers(1, &uiIbo_);
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
        // The interface has a layout of its own: slot 0 is a 2D position, slot 1 the uv and slot 2
        // the colour.
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        // Core profile GL does not draw without a vertex array bound, even when no attribute is
        // read, as with the fullscreen triangle; this one stays empty.
        glGenVertexArrays(1, &emptyVao_);
        // Three times vertex 0: the fullscreen triangles' shaders place it, with no area.
        glGenVertexArrays(1, &warmVao_);
        glGenBuffers(1, &warmIbo_);
        glBindVertexArray(warmVao_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, warmIbo_);
        const std::uint32_t none[3] = {0, 0, 0};
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof none, none, GL_STATIC_DRAW);
        glBindVertexArray(0);

        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // A negative request picks the count: none on a software renderer, 4 elsewhere. The
        // driver's limit then caps it, and anything below 2 becomes 1, meaning no multisampling. A
        // request of 8 with a limit of 4 gives 4; a request of 0 gives 1.
        int samples =
            requestedSamples_ < 0 ? (isSoftwareRenderer(renderer) ? 0 : 4) : requestedSamples_;
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples_ = std::min(samples, static_cast<int>(most));
        if (samples_ < 2)
            samples_ = 1;
        // Smoothing takes the place of multisampling and is not run on top of it.
        smoothEdges_ = smoothEdges_ && samples_ == 1;
        log::info("Renderer: ", renderer ? renderer : "unknown", ", ", samples_,
                  samples_ == 1 ? " sample" : " samples", smoothEdges_ ? ", edges smoothed" : "");

        // 2 × 2 with its mipmaps, so untextured draws sample the way most textured ones do: a
        // software renderer compiles a shader variant per way of sampling, and a single-level
        // texture would be one more on the first frame.
        white_.name = "white";
        white_.resize(2, 2);
        // Four white pixels of four bytes each; bindTexture falls back on this texture when a draw
        // has none.
        white_.pixels.assign(16, 255);
        liveUploads() = &uploads_;
        setMeshReleaseHook(&releaseMesh);
        textureReleaseHook() = &releaseTexture;
        return true;
    }

    glm::ivec2 drawableSize() const override { return size_(); }

    int samples() const override { return samples_; }

    // Picks where the frame is drawn. With a scene that is the multisampled target, else the
    // smoothing target, else the window; a frame of interface alone goes straight into the window
    // after a warm-up step. A target that cannot be made comes back as 0, which is the window's
    // framebuffer.
    void beginFrame(glm::ivec2 size, bool scene) override {
        sceneOpen_ = false;
        // Runs before the bind and the clear below, since the warm-up binds framebuffers and sets
        // the viewport itself.
        if (!scene)
            warmUp(size);
        GLuint fbo = 0;
        if (!scene)
            multisampled_ = false;  // straight into the window: nothing to resolve or smooth
        else if ((multisampled_ = samples_ > 1))
            fbo = target(size);
        else if (smoothEdges_)
            sceneOpen_ = (fbo = smoothTarget(size)) != 0;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, size.x, size.y);
        // GL applies both the scissor rectangle and the depth mask to glClear, so either could
        // leave old contents behind.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frameSize_ = size;
        // Tells drawUi that its buffers belong to an earlier frame, and lets warmUp wait for the
        // first frames to pass.
        ++frameCounter_;
    }

    // Draws one view into the rectangle vp (x, y, width, height in pixels from the bottom-left) of
    // the framebuffer that is bound. That is the scene's target until finishScene has run, and the
    // window from then on.
    void drawView(const RenderList& list, glm::ivec4 vp, CameraClear clear,
                  math::Color background) override {
        glViewport(vp.x, vp.y, vp.z, vp.w);
        // The viewport does not limit glClear; the scissor keeps the clear inside this rectangle,
        // so views drawn beside it survive.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.z, vp.w);
        glDepthMask(GL_TRUE);
        // CameraClear::Nothing passes both branches and keeps the colour and depth drawn before,
        // while Depth keeps the colour alone.
        if (clear == CameraClear::SolidColor || clear == CameraClear::Skybox) {
            glClearColor(background.r, background.g, background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (clear == CameraClear::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        uploadStream(list);
        if (clear == CameraClear::Skybox) {
            // Opaque pieces first, then the sky only where none of them is (the depth still at
            // the far plane): the sky's shading is paid for the sky that shows, not the screen.
            std::size_t opaque = 0;
            // Counts the leading run of opaque items, so the list has to arrive with them in
            // front. For opaque, opaque, alpha, opaque the count is 2, and the last item is drawn
            // after the sky with the rest.
            while (opaque < list.items.size() && writesOpaqueDepth(list.items[opaque]))
                ++opaque;
            drawItems(list, 0, opaque);
            drawSky(list.camera);
            drawItems(list, opaque, list.items.size());
        } else {
            drawItems(list, 0, list.items.size());
        }
        glDisable(GL_SCISSOR_TEST);
    }

    // Draws one command of an interface list. window is the size the shader gets as uScreen, and
    // scale turns clip units into framebuffer pixels: at a scale of 2 a clip 100 units wide
    // becomes 200 pixels.
    void drawUi(const UiDrawList& ui, const UiDrawCommand& cmd, glm::vec2 window,
                glm::vec2 scale) override {
        finishScene();  // the interface is drawn sharp, over the smoothed scene
        if (!cmd.indexCount || ui.vertices.empty())
            return;
        // Compared by subtraction, once firstIndex is known to be in range, so that no sum can
        // overflow. With 12 indices, a command with first 6 and count 9 is skipped, as 9 exceeds
        // the 6 that are left.
        if (cmd.firstIndex > ui.indices.size() ||
            cmd.indexCount > ui.indices.size() - cmd.firstIndex)
            return;
        // The whole list goes up once and further commands of the same frame reuse the buffers.
        // Address, counts and frame number identify it, so a list must not be edited in place
        // between its draws in one frame: with equal counts the change would not be uploaded.
        if (uiUploaded_ != &ui || uiVertexCount_ != ui.vertices.size() ||
            uiIndexCount_ != ui.indices.size() || uiFrame_ != frameCounter_) {
            glBindVertexArray(uiVao_);
            glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)),
                         ui.vertices.data(), GL_STREAM_DRAW);
            // Indices past the vertices would read outside the buffer.
            uiIndices_.assign(ui.indices.begin(), ui.indices.end());
            const auto limit = static_cast<std::uint32_t>(ui.vertices.size());
            for (auto& i : uiIndices_)
                i = i < limit ? i : 0;
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(uiIndices_.size() * sizeof(std::uint32_t)),
                         uiIndices_.data(), GL_STREAM_DRAW);
            uiUploaded_ = &ui;
            uiVertexCount_ = ui.vertices.size();
            uiIndexCount_ = ui.indices.size();
            uiFrame_ = frameCounter_;
        }
        glViewport(0, 0, frameSize_.x, frameSize_.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that coverage adds up in the target; with the colour's
        // factors the source alpha would be multiplied by itself.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // A clip without width means no clipping. A negative height is raised to 0, since
        // glScissor rejects negative sizes.
        if (cmd.clip.z > 0.0f) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(cmd.clip.x * scale.x),
                      static_cast<GLint>(cmd.clip.y * scale.y),
                      static_cast<GLsizei>(cmd.clip.z * scale.x),
                      static_cast<GLsizei>(std::max(cmd.clip.w, 0.0f) * scale.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUseProgram(ui_.id);
        glUniform2f(ui_.loc("uScreen"), window.x, window.y);
        glUniform1i(ui_.loc("uTexture"), 0);
        bindTexture(cmd.texture);
        glBindVertexArray(uiVao_);
        // The offset is in bytes, four to an index: a first index of 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.firstIndex) * 4));
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
    }

    // Leaves the finished frame in the window's framebuffer. If the multisampled target could not
    // be made, the frame was drawn there already and nothing has to be resolved.
    void endFrame() override {
        finishScene();
        if (!multisampled_ || !targetFbo_)
            return;
        // The multisampled frame goes into the window's own buffer, which is what is shown
        // and what read-backs read.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Resolving samples needs source and destination rectangles of the same size, so nothing
        // is scaled and GL_NEAREST fits. The scissor is off because it would cut the blit as well.
        glBlitFramebuffer(0, 0, frameSize_.x, frameSize_.y, 0, 0, frameSize_.x, frameSize_.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Reads the back buffer, bottom row first. Call it after endFrame and before the swap, which
    // leaves the back buffer's contents undefined. size receives the frame's size even on failure,
    // and before the first frame the result is false.
    bool readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) override {
        size = frameSize_;
        if (size.x <= 0 || size.y <= 0)
            return false;
        rgba.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4, 0);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;  // the picture, not the blending leftovers
        // glGetError reports an error that is on record, so one raised by an earlier call makes
        // this false as well.
        return glGetError() == GL_NO_ERROR;
    }

  private:
    // The multisampled target of the drawable's size (made again when the size changes).
    GLuint target(glm::ivec2 size) {
        if (targetFbo_ && size == targetSize_)
            return targetFbo_;
        releaseTarget();
        // Without an area there is nothing to allocate. The 0 sends the caller to the window's
        // framebuffer, and samples_ keeps its value, so a later size gets its target.
        if (size.x <= 0 || size.y <= 0)
            return 0;
        glGenRenderbuffers(1, &targetColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &targetDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x,
                                         size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &targetFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  targetColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  targetDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log::warning("Multisampling is not available here; drawing without it");
            releaseTarget();
            // Remembered, so later frames draw straight into the window without trying again. init
            // turned smoothing off for a multisampling device, and it stays off.
            samples_ = 1;
            return 0;
        }
        targetSize_ = size;
        return targetFbo_;
    }

    // The single-sample scene target the edge smoothing reads (made again when the size changes).
    GLuint smoothTarget(glm::ivec2 size) {
        if (smoothFbo_ && size == smoothSize_)
            return smoothFbo_;
        releaseSmoothTarget();
        if (size.x <= 0 || size.y <= 0)
            return 0;
        // The colour is a texture because the smoothing shader samples it; the depth is just
        // tested against and can be a renderbuffer.
        glGenTextures(1, &smoothColor_);
        glBindTexture(GL_TEXTURE_2D, smoothColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // GL's default minifying filter expects mipmaps. This texture has a single level and would
        // count as incomplete, with no valid picture to sample.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &smoothDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, smoothDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &smoothFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, smoothFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, smoothColor_,
                               0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  smoothDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log::warning("Edge smoothing is not available here; drawing without it");
            releaseSmoothTarget();
            // Keeps beginFrame and warmUp from trying again in later frames.
            smoothEdges_ = false;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return 0;
        }
        smoothSize_ = size;
        return smoothFbo_;
    }

    // The scene drawn so far goes into the window through the smoothing pass; what follows
    // (the interface and its model previews) draws straight into the window.
    void finishScene() {
        // Runs at the first drawUi or in endFrame, whichever comes first; the flag turns further
        // calls in the frame into nothing.
        if (!sceneOpen_)
            return;
        sceneOpen_ = false;
        smoothPass(false);
    }

    // Draws the scene's texture over the whole window. It leaves the window's framebuffer bound,
    // which is how later drawing lands there. Depth test, culling and blending are off, so the
    // triangle replaces what the window held.
    void smoothPass(bool warmUp) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, frameSize_.x, frameSize_.y);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(smooth_.id);
        glUniform1i(smooth_.loc("uScene"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, smoothColor_);
        fullscreenTriangle(warmUp);
        // The texture must not stay bound for reading while the next scene is drawn into it.
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // While frames draw the interface alone (the loading screen), each compiles one of the
    // things the first frame of a scene would otherwise compile all at once: a software renderer
    // builds a shader variant for every program, blending, depth writing and way of sampling on
    // its first draw, tens of milliseconds each. A step draws triangles of no area into the
    // target a scene is drawn into, so nothing shows; the frames it runs in have time to spare.
    // The steps are what every scene's first frame needs (opaque pieces on clamped and on
    // repeating textures, one piece alone and copies of one, alpha-blended shadows, the sky and
    // the smoothing); rarer looks are compiled when first drawn, as before.
    void warmUp(glm::ivec2 size) {
        // One combination to compile; copies selects the instanced program, otherwise the plain
        // one is used.
        struct Step {
            BlendMode blend;
            Texture::Wrap wrap;
            bool copies;
        };
        static constexpr Step kDraws[] = {{BlendMode::Opaque, Texture::Wrap::Clamp, true},
                                          {BlendMode::Opaque, Texture::Wrap::Clamp, false},
                                          {BlendMode::Opaque, Texture::Wrap::Repeat, true},
                                          {BlendMode::Opaque, Texture::Wrap::Repeat, false},
                                          {BlendMode::Alpha, Texture::Wrap::Clamp, false}};
        // Steps 0 to 4 draw pieces, step 5 the sky, and step 6 runs the smoothing.
        constexpr int kDrawSteps = static_cast<int>(std::size(kDraws));
        // Ends for good after step 6. The first two frames are let through as they are:
        // frameCounter_ is still 0 and 1 when beginFrame calls this for them.
        if (warmUpStep_ > kDrawSteps + 1 || frameCounter_ < 2 || size.x <= 0 || size.y <= 0)
            return;
        // Advances even when the step has nothing to do, as with smoothing on a multisampling
        // device, so the sequence comes to its end.
        const int step = warmUpStep_++;
        // Follows the choice beginFrame makes for a scene, so the target's memory is allocated
        // ahead of time too.
        const GLuint fbo = samples_ > 1 ? target(size) : smoothEdges_ ? smoothTarget(size) : 0;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_SCISSOR_TEST);
        if (step < kDrawSteps) {
            const Step& d = kDraws[step];
            // Two items, because an instanced draw of 2 reads the model matrix of both. The second
            // keeps instances at 0, the mark of an item drawn with an earlier one.
            warmUpList_.items.assign(2, DrawItem{});
            for (DrawItem& item : warmUpList_.items) {
                item.material = &warmUpLook(d.blend, d.wrap);
                item.mesh = &warmUpMesh_;
                item.indexCount = 3;
                item.instances = 0;
            }
            warmUpList_.items[0].instances = d.copies ? 2 : 1;
            drawItems(warmUpList_, 0, d.copies ? 2 : 1);
        } else if (step == kDrawSteps) {
            drawSky(warmUpList_.camera, true);
        } else if (fbo && fbo == smoothFbo_) {
            // Reached when the smoothing target exists, since the pass samples its texture.
            smoothPass(true);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // A white material of this blending on a 2 x 2 mipmapped white texture of this wrapping,
    // and the triangle of no area the warm-up draws with it.
    const Material& warmUpLook(BlendMode blend, Texture::Wrap wrap) {
        // Filled on the first call; three vertices at the origin span no area.
        if (warmUpMesh_.positions.empty()) {
            warmUpMesh_.name = "warm-up";
            warmUpMesh_.positions.assign(3, glm::vec3(0.0f));
            warmUpMesh_.triangles = {0, 1, 2};
            for (Texture* t : {&clampTexture_, &repeatTexture_}) {
                t->name = "warm-up";
                t->resize(2, 2);
                t->pixels.assign(16, 255);
            }
            repeatTexture_.wrap = Texture::Wrap::Repeat;
        }
        // A material from an earlier step is used again when its blending and wrapping match.
        for (const auto& m : warmUpLooks_) {
            if (m->blend == blend && m->mainTexture->wrap == wrap)
                return *m;
        }
        auto m = std::make_unique<Material>();
        m->blend = blend;
        m->mainTexture = wrap == Texture::Wrap::Repeat ? &repeatTexture_ : &clampTexture_;
        warmUpLooks_.push_back(std::move(m));
        // The reference stays good while the vector grows, because each material sits behind a
        // unique_ptr. The warm-up items keep its address.
        return *warmUpLooks_.back();
    }

    // Frees whatever exists, whether or not the target was completed, and zeroes the names, so
    // running it twice does no harm. A zero smoothFbo_ makes smoothTarget build anew.
    void releaseSmoothTarget() {
        if (smoothFbo_)
            glDeleteFramebuffers(1, &smoothFbo_);
        if (smoothColor_)
            glDeleteTextures(1, &smoothColor_);
        if (smoothDepth_)
            glDeleteRenderbuffers(1, &smoothDepth_);
        smoothFbo_ = smoothColor_ = smoothDepth_ = 0;
        smoothSize_ = glm::ivec2(0);
    }

    // The same for the multisampled target; a resize, a failed build and the destructor all come
    // through here.
    void releaseTarget() {
        if (targetFbo_)
            glDeleteFramebuffers(1, &targetFbo_);
        if (targetColor_)
            glDeleteRenderbuffers(1, &targetColor_);
        if (targetDepth_)
            glDeleteRenderbuffers(1, &targetDepth_);
        targetFbo_ = targetColor_ = targetDepth_ = 0;
        targetSize_ = glm::ivec2(0);
    }

    // Binds a texture to unit 0, white for nullptr, and uploads it first when it has no GL name or
    // its version has moved on. Filter and wrapping are set during the upload as well, so a change
    // to them, like one to the pixels, shows once version changes.
    void bindTexture(const Texture* t) {
        if (!t)
            t = &white_;
        glActiveTexture(GL_TEXTURE0);
        if (!t->glName || t->uploadedVersion != t->version) {
            // A newer version refills the same name, so the texture is entered in the upload set
            // once.
            if (!t->glName) {
                glGenTextures(1, &t->glName);
                uploads_.textures.insert(t);
            }
            glBindTexture(GL_TEXTURE_2D, t->glName);
            // With fewer pixels than the stated size needs, GL would read past the vector, so a
            // single magenta pixel goes up instead. A 4 × 4 texture needs 64 bytes.
            const bool complete = t->width > 0 && t->height > 0 &&
                                  t->pixels.size() >= static_cast<std::size_t>(t->width) *
                                                          static_cast<std::size_t>(t->height) * 4;
            const std::uint8_t magenta[4] = {255, 0, 255, 255};
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, complete ? t->width : 1,
                         complete ? t->height : 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         complete ? t->pixels.data() : magenta);
            const bool linear = t->filter == Texture::Filter::Linear;
            const bool mips = t->mipmaps && complete;
            if (mips)
                uploadMipmaps(*t);
            // The mipmap filters need the levels down to 1 × 1, so they are chosen just when
            // uploadMipmaps has run.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            mips ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                 : (linear ? GL_LINEAR : GL_NEAREST));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
            const GLint wrap = t->wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            t->uploadedVersion = t->version;
        } else {
            glBindTexture(GL_TEXTURE_2D, t->glName);
        }
    }

    // The levels below the bound texture's first.
    static void uploadMipmaps(const Texture& t) {
        if (t.width == 1 && t.height == 1)
            return;  // its only level
        // The size decides whether the driver makes the levels or the loop below computes them on
        // the CPU.
        if (!mipmaps::madeHere(t.width, t.height)) {
            glGenerateMipmap(GL_TEXTURE_2D);
            return;
        }
        int w = t.width, h = t.height;
        std::vector<std::uint8_t> level = mipmaps::halve(t.pixels.data(), w, h);
        // Each level halves both sides, rounding down but not below 1: 5 × 3 gives 2 × 1, then 1 ×
        // 1. GL expects exactly these sizes. w and h shrink before the upload because level
        // already holds the smaller picture.
        for (GLint n = 1;; ++n) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.data());
            if (w == 1 && h == 1)
                return;
            level = mipmaps::halve(level.data(), w, h);
        }
    }

    // Brings the GL copy of a mesh up to its current version and returns at once when it is there.
    // Names are created at the first upload; a newer version refills the same buffers.
    void uploadMesh(const Mesh& m) {
        if (m.glVertexArray && m.uploadedVersion == m.version)
            return;
        if (!m.glVertexArray) {
            glGenVertexArrays(1, &m.glVertexArray);
            glGenBuffers(1, &m.glVertexBuffer);
            glGenBuffers(1, &m.glIndexBuffer);
            uploads_.meshes.insert(&m);
        }
        const std::size_t n = m.positions.size();
        std::vector<glm::vec3> computed;
        const std::vector<glm::vec3>* normals = &m.normals;
        // Normals that differ in number from the positions are computed on a copy, as the mesh is
        // const and keeps its own data. The pointer then refers to computed, which has to live
        // until the vertices are filled.
        if (m.normals.size() != n) {
            Mesh copy;
            copy.positions = m.positions;
            copy.triangles = m.triangles;
            copy.recalculateNormals();
            computed = std::move(copy.normals);
            normals = &computed;
        }
        std::vector<GpuVertex> vertices(n);
        for (std::size_t i = 0; i < n; ++i) {
            GpuVertex& v = vertices[i];
            const glm::vec3& p = m.positions[i];
            const glm::vec3& nn = (*normals)[i];
            // Missing uvs become (0, 0) and missing colours white, vertex by vertex, so shorter
            // arrays are accepted: with 4 positions and 2 uvs the last two vertices get (0, 0).
            const glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
            const math::Color c = i < m.colors.size() ? m.colors[i] : math::Color::white();
            v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
        }
        std::vector<std::uint32_t> indices = m.triangles;
        for (auto& i : indices)
            i = i < n ? i : 0;  // bad content indices must not read outside the buffer
        // Bound before the index buffer, because that binding is stored in the vertex array. It is
        // unbound at the end so that later index buffer binds do not alter this mesh.
        glBindVertexArray(m.glVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m.glVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.glIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        vertexLayout();
        glBindVertexArray(0);
        m.uploadedVersion = m.version;
    }

    // `warmUp`: a triangle of no area, which compiles what the draw needs and draws nothing.
    void fullscreenTriangle(bool warmUp) {
        // The visible triangle runs over vertices 0, 1 and 2; the warm-up one takes vertex 0 three
        // times from warmIbo_.
        glBindVertexArray(warmUp ? warmVao_ : emptyVao_);
        if (warmUp)
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        else
            glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    // Draws a fullscreen triangle with the skybox material's colours. A colour the material lacks
    // gets a default, so one without sky properties still gives a blue sky over a greenish ground.
    void drawSky(const CameraView& view, bool warmUp = false) {
        const Material* sky = RenderSettings::skybox();
        auto color = [&](const char* name, math::Color fallback) {
            const math::Color c = sky->hasProperty(name) ? sky->getColor(name) : fallback;
            return glm::vec3(c.r, c.g, c.b);
        };
        glm::vec3 tint = color("_Tint", math::Color::white());
        // _Tint wins over _SkyTint; without either the tint is white.
        if (!sky->hasProperty("_Tint"))
            tint = color("_SkyTint", math::Color::white());
        // At the far plane: it fills what the opaque pieces drawn before it left free.
        glEnable(GL_DEPTH_TEST);
        // LEQUAL, because a cleared depth buffer holds the far plane's value, which is the sky's
        // own depth; LESS would reject the sky everywhere.
        glDepthFunc(GL_LEQUAL);
        // The sky is tested against depth but writes none, so the pieces drawn after it meet the
        // depth of the opaque ones.
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(sky_.id);
        glUniformMatrix4fv(sky_.loc("uInverseViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(view.viewProjection)));
        glUniform3fv(sky_.loc("uCameraPosition"), 1, glm::value_ptr(view.position));
        glUniform3fv(sky_.loc("uSkyColor"), 1,
                     glm::value_ptr(color("_SkyColor", math::Color::fromBytes(84, 150, 228))));
        glUniform3fv(sky_.loc("uHorizonColor"), 1,
                     glm::value_ptr(color("_HorizonColor", math::Color::fromBytes(196, 226, 250))));
        glUniform3fv(sky_.loc("uGroundColor"), 1,
                     glm::value_ptr(color("_GroundColor", math::Color::fromBytes(120, 150, 120))));
        glUniform3fv(sky_.loc("uTint"), 1, glm::value_ptr(tint));
        fullscreenTriangle(warmUp);
        glDepthMask(GL_TRUE);
    }

    // An item may come before the sky if it hides what lies behind it. A blended one would mix
    // with the background colour instead of the sky, even from an early queue, so both conditions
    // count.
    static bool writesOpaqueDepth(const DrawItem& item) {
        return item.queue < renderQueue::kFirstTransparent &&
               item.material->blend == BlendMode::Opaque;
    }

    // The view's stream geometry (lines, particles, trails) goes up in one piece.
    void uploadStream(const RenderList& list) {
        // Items without a mesh index into this buffer, so it has to be filled before drawItems
        // runs. The vertices are rewritten as GpuVertex to share vertexLayout with the meshes.
        if (!list.items.empty() && !list.stream.vertices.empty()) {
            streamScratch_.resize(list.stream.vertices.size());
            for (std::size_t i = 0; i < list.stream.vertices.size(); ++i) {
                const Vertex& s = list.stream.vertices[i];
                streamScratch_[i] = {{s.position.x, s.position.y, s.position.z},
                                     {s.normal.x, s.normal.y, s.normal.z},
                                     {s.uv.x, s.uv.y},
                                     {s.color.r, s.color.g, s.color.b, s.color.a}};
            }
            glBindVertexArray(streamVao_);
            glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
            // A new glBufferData for each view lets the driver hand out fresh storage instead of
            // waiting for draws that still read the old contents.
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(streamScratch_.size() * sizeof(GpuVertex)),
                         streamScratch_.data(), GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
            glBufferData(
                GL_ELEMENT_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(list.stream.indices.size() * sizeof(std::uint32_t)),
                list.stream.indices.data(), GL_STREAM_DRAW);
            glBindVertexArray(0);
        }
    }

    // The scene program's uniform locations, asked once.
    struct ScenePass {
        // Not owned: it refers to one of the device's Program members. A location of -1 stands for
        // a uniform the program lacks, and GL ignores writes to it.
        const Program* program = nullptr;
        GLint viewProjection = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1,
              ambient = -1, texture = -1, model = -1, normalMatrix = -1, color = -1, emission = -1,
              lit = -1, rim = -1, st = -1;
    };

    // The program has to be linked already and must stay in place, since the pass keeps its
    // address.
    static ScenePass passOf(const Program& p) {
        ScenePass s;
        s.program = &p;
        s.viewProjection = p.loc("uViewProjection");
        s.cameraPosition = p.loc("uCameraPosition");
        s.lightDirection = p.loc("uLightDirection");
        s.lightColor = p.loc("uLightColor");
        s.ambient = p.loc("uAmbient");
        s.texture = p.loc("uTexture");
        s.model = p.loc("uModel");
        s.normalMatrix = p.loc("uNormalMatrix");
        s.color = p.loc("uColor");
        s.emission = p.loc("uEmission");
        s.lit = p.loc("uLit");
        s.rim = p.loc("uRim");
        s.st = p.loc("uTextureST");
        return s;
    }

    // What stays the same for every item of a view: camera and light.
    static void setViewUniforms(const ScenePass& pass, const CameraView& camera) {
        // glUniform calls write to the program in use, so it is selected first; it remains
        // selected on return.
        glUseProgram(pass.program->id);
        glUniformMatrix4fv(pass.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
        glUniform3fv(pass.cameraPosition, 1, glm::value_ptr(camera.position));
        const glm::vec3 sun = RenderSettings::sunDirection();
        const math::Color sunColor = RenderSettings::sunColor();
        const math::Color ambient = RenderSettings::ambientLight();
        glUniform3f(pass.lightDirection, sun.x, sun.y, sun.z);
        glUniform3f(pass.lightColor, sunColor.r, sunColor.g, sunColor.b);
        glUniform3f(pass.ambient, ambient.r, ambient.g, ambient.b);
        // Unit 0 is where bindTexture puts its texture.
        glUniform1i(pass.texture, 0);
    }

    // Sets blending, depth writing, culling and the material's uniforms. The pass's program must
    // be in use, or the uniforms would go to another one.
    static void setMaterial(const ScenePass& pass, const Material& m) {
        // Depth writing stops for blended materials in a transparent queue; a blended one queued
        // among the opaque pieces still writes depth.
        const bool transparent =
            m.queue() >= renderQueue::kFirstTransparent && m.blend != BlendMode::Opaque;
        if (m.blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (m.blend == BlendMode::Additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
        }
        glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        glUniform4f(pass.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform3f(pass.emission, m.emissionColor.r, m.emissionColor.g, m.emissionColor.b);
        glUniform1f(pass.lit, m.shader == ShaderKind::Lit ? 1.0f : 0.0f);
        glUniform1f(pass.rim, m.rim);
        // Packed into one vector: the scale in x and y, the offset in z and w.
        glUniform4f(pass.st, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
    }

    // Draws the items from `from` up to but not including `to`, changing program, material and
    // texture where they differ from the item before. The list's order therefore decides both the
    // picture and the number of state changes.
    void drawItems(const RenderList& list, std::size_t from, std::size_t to) {
        if (from >= to)
            return;
        // Uniforms belong to a program, so both get the camera and light. The plain program comes
        // second and is thus the one in use when the loop starts with pass at singlePass_.
        setViewUniforms(instancedPass_, list.camera);
        setViewUniforms(singlePass_, list.camera);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);  // left-handed world: clockwise seen from the front

        const ScenePass* pass = &singlePass_;
        const Material* current = nullptr;
        const Texture* currentTexture = nullptr;
        // Matters for textures: a first item without one has nullptr, which equals the initial
        // currentTexture, and the white texture would not be bound.
        bool first = true;
        for (std::size_t i = from; i < to; ++i) {
            const DrawItem& item = list.items[i];
            if (!item.instances)
                continue;  // drawn with an earlier item
            const Material* m = item.material;
            const Texture* texture = item.texture ? item.texture : m->mainTexture;
            // Copies of a mesh go through the program that reads a model matrix per copy; one
            // piece through the plain one, whose vertices cost less to shade.
            const std::size_t copies =
                item.mesh ? std::min<std::size_t>({item.instances, kMaxInstances, to - i}) : 1;
            // The caps on copies keep models_ and the lookup of later items in bounds: 5 instances
            // with 3 items left in the range draw 3. Stream geometry counts as one piece.
            const ScenePass* wanted = copies > 1 ? &instancedPass_ : &singlePass_;
            if (wanted != pass) {
                pass = wanted;
                glUseProgram(pass->program->id);
                current = nullptr;  // the material's uniforms belong to the other program
            }
            if (first || m != current) {
                setMaterial(*pass, *m);
                current = m;
            }
            if (first || texture != currentTexture) {
                bindTexture(texture);
                // Texture bindings belong to the context and not to a program, so this stays true
                // when pass changes.
                currentTexture = texture;
            }
            first = false;
            for (std::size_t c = 0; c < copies; ++c) {
                // Stream vertices get the identity, as their positions are already in world space.
                const glm::mat4 world = item.mesh ? list.items[i + c].model : glm::mat4(1.0f);
                models_[c] = world;
                // The inverse transpose keeps normals perpendicular to their surface under uneven
                // scale: a scale of (2, 1, 1) halves a normal's x instead of doubling it.
                normals_[c] = glm::transpose(glm::inverse(glm::mat3(world)));
            }
            if (item.mesh) {
                uploadMesh(*item.mesh);
                glBindVertexArray(item.mesh->glVertexArray);
            } else {
                glBindVertexArray(streamVao_);
            }
            const auto count = static_cast<GLsizei>(copies);
            // Sends the first count matrices in one call, which relies on the array being
            // contiguous.
            glUniformMatrix4fv(pass->model, count, GL_FALSE, glm::value_ptr(models_[0]));
            glUniformMatrix3fv(pass->normalMatrix, count, GL_FALSE, glm::value_ptr(normals_[0]));
            const auto* offset =
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.firstIndex) * 4);
            if (copies == 1)
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                               offset);
            else
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount),
                                        GL_UNSIGNED_INT, offset, count);
        }
        // Puts back a neutral state for what is drawn next: depth writing on, blending and culling
        // off.
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }

    // Asked anew on each drawableSize call, so the device needs no notice of a resize.
    std::function<glm::ivec2()> size_;
    // Negative leaves the choice to init, by the kind of renderer.
    int requestedSamples_ = -1;
    // 1 means no multisampling. Settled in init, and lowered to 1 if the target cannot be made.
    int samples_ = 1;
    // All 0 while there is no multisampled target.
    GLuint targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
    bool smoothEdges_ = true;
    bool sceneOpen_ = false;     // the scene is being drawn into the smoothing target
    bool multisampled_ = false;  // this frame is drawn into the multisampled target
    GLuint smoothFbo_ = 0, smoothColor_ = 0, smoothDepth_ = 0;
    glm::ivec2 smoothSize_{0};
    glm::ivec2 targetSize_{0};
    // liveUploads points here from the end of init until the destructor.
    Uploads uploads_;
    // Set by beginFrame; the interface, the smoothing, the resolve and the read-back rely on it.
    glm::ivec2 frameSize_{0};
    Program scene_, sceneInstanced_, sky_, ui_, smooth_;
    ScenePass singlePass_, instancedPass_;
    GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    GLuint emptyVao_ = 0;
    Texture white_;
    // The next warm-up step; at 7 the warm-up is over.
    int warmUpStep_ = 0;
    GLuint warmVao_ = 0, warmIbo_ = 0;
    Mesh warmUpMesh_;
    // Declared ahead of warmUpLooks_, whose materials point at them, and so destroyed after it.
    Texture clampTexture_, repeatTexture_;
    std::vector<std::unique_ptr<Material>> warmUpLooks_;
    RenderList warmUpList_;
    // Kept between views so that its memory is used again.
    std::vector<GpuVertex> streamScratch_;
    // As long as the shader's matrix array; drawItems fills the first `copies` entries for each
    // draw.
    std::array<glm::mat4, kMaxInstances> models_{};
    std::array<glm::mat3, kMaxInstances> normals_{};
    std::vector<std::uint32_t> uiIndices_;
    // The list uploaded last, kept for comparison and not followed, so it may be gone by then.
    const UiDrawList* uiUploaded_ = nullptr;
    std::size_t uiVertexCount_ = 0, uiIndexCount_ = 0;
    // uiFrame_ starts at the largest value, which the counter does not reach in practice, so the
    // first command uploads its list.
    std::uint64_t uiFrame_ = ~0ull, frameCounter_ = 0;
};

}  // namespace

// Looks for the names of CPU renderers anywhere in the driver's renderer string, whatever the
// case: "Software Rasterizer" matches through "software". A null string counts as hardware.
bool isSoftwareRenderer(const char* renderer) {
    if (!renderer)
        return false;
    std::string name(renderer);
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"}) {
        if (name.find(cpu) != std::string::npos)
            return true;
    }
    return false;
}

// Call with the GL context current, and destroy the device while it still is. Returns nullptr when
// a program does not build; the half-made device is destroyed on the way out, and the reason is in
// error if one was passed.
std::unique_ptr<RenderDevice> createGlDevice(std::function<glm::ivec2()> drawableSize,
                                             std::string* error, int samples, bool smoothEdges) {
    auto device = std::make_unique<GlDevice>(std::move(drawableSize), samples, smoothEdges);
    if (!device->init(error))
        return nullptr;
    return device;
}

}  // namespace eng
