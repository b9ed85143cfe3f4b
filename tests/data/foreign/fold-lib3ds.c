/* Writes fold-lib3ds.3ds with lib3ds (make.sh builds it): an object of two materials whose faces
   lie in different smoothing groups, placed by its mesh matrix and a keyframer node, and one of a
   single smoothing group without texture coordinates. The texture is named "Crate.png", the file
   on disk is crate.png. lib3ds writes materials and objects sorted by name, colours in 24 bits. */
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <stdio.h>
#include <string.h>

static Lib3dsMaterial* material(Lib3dsFile* file, const char* name, float r, float g, float b, const char* map) {
    Lib3dsMaterial* m = lib3ds_material_new();
    strcpy(m->name, name);
    m->ambient[0] = r / 4; m->ambient[1] = g / 4; m->ambient[2] = b / 4; m->ambient[3] = 1;
    m->diffuse[0] = r; m->diffuse[1] = g; m->diffuse[2] = b; m->diffuse[3] = 1;
    m->specular[0] = m->specular[1] = m->specular[2] = 0.5f; m->specular[3] = 1;
    if (map) strcpy(m->texture1_map.name, map);
    lib3ds_file_insert_material(file, m);
    return m;
}

/* 3ds Max keeps where an object stands in its mesh matrix and in a keyframer node, while the
   points stay where they were modelled: both must leave the points alone. */
static void place(Lib3dsFile* file, Lib3dsMesh* mesh, float x) {
    mesh->matrix[3][0] = x;
    Lib3dsNode* node = lib3ds_node_new_object();
    strcpy(node->name, mesh->name);
    node->parent_id = LIB3DS_NO_PARENT;
    Lib3dsLin3Key* pos = lib3ds_lin3_key_new();
    pos->value[0] = x;
    lib3ds_lin3_track_insert(&node->data.object.pos_track, pos);
    Lib3dsLin3Key* scale = lib3ds_lin3_key_new();
    scale->value[0] = scale->value[1] = scale->value[2] = 1;
    lib3ds_lin3_track_insert(&node->data.object.scl_track, scale);
    lib3ds_file_insert_node(file, node);
}

/* Two triangles folded a quarter along the edge from (0,0,0) to (0,10,0): the first lies in the
   XY plane, the second in the YZ plane. */
static Lib3dsMesh* fold(const char* name, int texels) {
    static const float points[4][3] = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {0, 0, 10}};
    static const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    Lib3dsMesh* mesh = lib3ds_mesh_new(name);
    lib3ds_mesh_new_point_list(mesh, 4);
    for (int i = 0; i < 4; ++i) memcpy(mesh->pointL[i].pos, points[i], sizeof points[i]);
    if (texels) {
        lib3ds_mesh_new_texel_list(mesh, 4);
        for (int i = 0; i < 4; ++i) memcpy(mesh->texelL[i], uv[i], sizeof uv[i]);
    }
    lib3ds_mesh_new_face_list(mesh, 2);
    const Lib3dsWord faces[2][3] = {{0, 2, 1}, {0, 1, 3}};
    for (int f = 0; f < 2; ++f) memcpy(mesh->faceL[f].points, faces[f], sizeof faces[f]);
    return mesh;
}

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "fold-lib3ds.3ds";
    Lib3dsFile* file = lib3ds_file_new();
    material(file, "WOOD", 1, 1, 1, "Crate.png");
    material(file, "PAINT", 0.2f, 0.4f, 0.9f, NULL);

    Lib3dsMesh* sharp = fold("SHARP", 1);
    strcpy(sharp->faceL[0].material, "WOOD");
    strcpy(sharp->faceL[1].material, "PAINT");
    sharp->faceL[0].smoothing = 1;
    sharp->faceL[1].smoothing = 2;
    lib3ds_file_insert_mesh(file, sharp);
    place(file, sharp, 100);

    Lib3dsMesh* round = fold("ROUND", 0);
    for (int f = 0; f < 2; ++f) {
        strcpy(round->faceL[f].material, "PAINT");
        round->faceL[f].smoothing = 1;
    }
    lib3ds_file_insert_mesh(file, round);

    if (!lib3ds_file_save(file, out)) {
        fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    lib3ds_file_free(file);
    return 0;
}
