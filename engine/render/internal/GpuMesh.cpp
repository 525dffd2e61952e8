/*
 * Mirrors a mesh's arrays in GL buffers tied together by one vertex array. Upload takes a mask of
 * changed channels, widens it when the mesh's shape or usage has changed, refills or disables each
 * flagged attribute, checks the indices and decides whether the mesh can be drawn. What earlier
 * uploads left on the GPU is remembered, so an unflagged channel keeps its state. The draw calls
 * do nothing until the mesh is drawable, and they leave the vertex array bound.
 */
#include "engine/render/internal/GpuMesh.h"

#include <string>

#include "engine/core/Mesh.h"
#include "engine/render/internal/InstanceBuffer.h"

namespace engine::gl {
namespace {

struct ChannelLayout {
    uint32_t bit;
    GLint components;
    GLenum type;
    GLboolean normalised;
    size_t elementSize;
};

// Indexed by attribute slot, so the rows must stay in the order of the Attribute enum, as must the
// names in ChannelName.
constexpr ChannelLayout kLayouts[kAttributeCount] = {
    {kMeshPositions, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3)},
    {kMeshNormals, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3)},
    {kMeshColors, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Color32)},
    {kMeshUV, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2)},
    {kMeshUV2, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3)},
};

// The size is a count of elements, not bytes, so that Upload can compare it with the vertex count.
// The pointer holds only while the mesh's arrays are unchanged.
std::pair<const void*, size_t> ChannelData(const Mesh& m, int attribute) {
    switch (attribute) {
        case kPosition:
            return {m.vertices.data(), m.vertices.size()};
        case kNormal:
            return {m.normals.data(), m.normals.size()};
        case kColor:
            return {m.colors32.data(), m.colors32.size()};
        case kUV:
            return {m.uv.data(), m.uv.size()};
        default:
            return {m.uv2.data(), m.uv2.size()};
    }
}

const char* ChannelName(int attribute) {
    static const char* names[] = {"vertices", "normals", "colors32", "uv", "uv2"};
    return names[attribute];
}

}  // namespace

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(kAttributeCount, buffers_);
    glGenBuffers(1, &indexBuffer_);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(kAttributeCount, buffers_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

// The problem text is written only when something is wrong, and a later finding replaces an
// earlier one, so it must be empty on entry for an empty result to mean success.
void GpuMesh::Upload(const Mesh& mesh, uint32_t channels, UploadCounts& counts, std::string& problem) {
    const int n = mesh.vertexCount();
    const int indices = int(mesh.triangles.size());
    // A channel is valid only against the current vertex count: going from 4 to 6 vertices makes
    // unflagged normals with 4 entries too short, so all are checked again. The usage hint is
    // given when a buffer is refilled, so a change of dynamic needs a full send too. The stored
    // counts start at -1, which makes the first call a full one.
    if (n != vertexCount_ || indices != indexCount_ || mesh.dynamic != dynamic_) channels = kMeshAll;
    vertexCount_ = n;
    indexCount_ = indices;
    dynamic_ = mesh.dynamic;
    if (!channels) return;
    const GLenum usage = mesh.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;

    // Attribute settings and the index buffer binding are stored in the bound vertex array, so
    // this comes before both.
    glBindVertexArray(vao_);
    bool sent = false;
    for (int a = 0; a < int(kAttributeCount); ++a) {
        const ChannelLayout& layout = kLayouts[a];
        if (!(channels & layout.bit)) continue;
        auto [data, count] = ChannelData(mesh, a);
        if (count == 0 || int(count) != n) {
            // An absent channel reads the shader's default (see the renderer); one of the
            // wrong length is dropped too, since the GPU would read past its end.
            if (count != 0 && a != kPosition)
                problem = std::string(ChannelName(a)) + " has " + std::to_string(count) + " entries for " +
                          std::to_string(n) + " vertices";
            glDisableVertexAttribArray(GLuint(a));
            present_ &= ~layout.bit;
            continue;
        }
        size_t bytes = count * layout.elementSize;
        Refill(GL_ARRAY_BUFFER, buffers_[a], bytes, data, usage);
        // This captures the buffer Refill has just bound, so it must follow it. Stride 0 means the
        // elements are tightly packed.
        glVertexAttribPointer(GLuint(a), layout.components, layout.type, layout.normalised, 0, nullptr);
        glEnableVertexAttribArray(GLuint(a));
        present_ |= layout.bit;
        counts.channels++;
        counts.bytes += bytes;
        sent = true;
    }
    if (channels & kMeshTriangles) {
        bool inRange = true;
        // With 4 vertices the highest index allowed is 3; a single bad one rejects the whole list,
        // and nothing is sent.
        for (uint32_t i : mesh.triangles)
            if (i >= uint32_t(n)) {
                inRange = false;
                break;
            }
        if (!inRange) {
            problem = "a triangle indexes past the " + std::to_string(n) + " vertices";
            present_ &= ~kMeshTriangles;
        } else if (indices % 3 != 0) {
            problem = "the triangle list has " + std::to_string(indices) + " indices (not a multiple of 3)";
            present_ &= ~kMeshTriangles;
        } else if (indices > 0) {
            size_t bytes = size_t(indices) * sizeof(uint32_t);
            Refill(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, bytes, mesh.triangles.data(), usage);
            present_ |= kMeshTriangles;
            counts.channels++;
            counts.bytes += bytes;
            sent = true;
        }
    }
    glBindVertexArray(0);
    if (sent) counts.meshes++;
    // An empty triangle list leaves the triangles bit of an earlier upload set, so the index count
    // is tested as well.
    drawable_ = n > 0 && indices > 0 && (present_ & kMeshPositions) && (present_ & kMeshTriangles);
}

void GpuMesh::Draw() const {
    if (!drawable_) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::DrawInstanced(const InstanceBuffer& instances, size_t first, int count) const {
    if (!drawable_) return;
    glBindVertexArray(vao_);
    // Bound after the mesh's vertex array, which is where attribute settings are kept.
    // glDrawElementsInstanced has no argument for a first instance, so the start is passed here.
    instances.Bind(first);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine::gl
